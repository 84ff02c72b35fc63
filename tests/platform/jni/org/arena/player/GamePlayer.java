package org.arena.player;

/** The game's player class as the host sees it: the current activity and the game's natives. */
public class GamePlayer {
  public static Object currentActivity;

  public static native void sendMessage(String object, String operation, String text);

  public static native void setSafeArea(int left, int top, int right, int bottom);
}
