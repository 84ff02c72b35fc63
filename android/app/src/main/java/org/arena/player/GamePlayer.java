package org.arena.player;

import android.app.Activity;

/**
 * The game's player class, through which the game reaches its host activity: the activity sets
 * itself as {@link #currentActivity}, and the game (platform/jni) reads it at every call. The
 * natives are registered by the game's library when it is loaded (JNI_OnLoad).
 */
public class GamePlayer {
  public static Activity currentActivity;

  /** The host's reply to an object of the game's scene; queued for the game's next frame. */
  public static native void sendMessage(String object, String operation, String text);

  /** The display cutout's insets in pixels; the game keeps its controls inside them. */
  public static native void setSafeArea(int left, int top, int right, int bottom);
}
