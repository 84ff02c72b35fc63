package org.arena.player;

/** The game's player class as the host sees it: the current activity and the message entry. */
public class GamePlayer {
  public static Object currentActivity;

  public static native void sendMessage(String object, String operation, String text);
}
