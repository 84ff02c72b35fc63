package org.arena.test;

import java.util.ArrayList;
import java.util.List;
import org.arena.player.GamePlayer;

/** A host activity for the JNI test: records every call and replies from its own threads. */
public class StandInActivity {
  public static String platformName = "OPPO";
  public static int notText = 7;
  private static final List<String> calls = new ArrayList<>();
  private static String lastText = "";
  private static boolean destroyed = false;
  private static final List<Thread> repliers = new ArrayList<>();

  public static synchronized void record(String call) {
    calls.add(call);
  }

  public static synchronized String recorded() {
    return String.join(",", calls);
  }

  public static synchronized String lastText() {
    return lastText;
  }

  public static void install() {
    destroyed = false;
    GamePlayer.currentActivity = new StandInActivity();
  }

  public static void uninstall() {
    GamePlayer.currentActivity = null;
  }

  /** The activity stays in the field, as a host may leave it, but Android has destroyed it. */
  public static void destroy() {
    destroyed = true;
  }

  public boolean isDestroyed() {
    return destroyed;
  }

  /** Calls the game from another Java thread, as a phone's host does, and waits for it. */
  public static void replyFromThread(String operation, String text) throws InterruptedException {
    Thread t = new Thread(() -> GamePlayer.sendMessage("AdEmpty", operation, text));
    t.start();
    t.join();
  }

  public static void safeAreaFromThread(int l, int t, int r, int b) throws InterruptedException {
    Thread thread = new Thread(() -> GamePlayer.setSafeArea(l, t, r, b));
    thread.start();
    thread.join();
  }

  /** Starts `threads` Java threads that each send `each` failure replies, numbered. */
  public static synchronized void startRepliers(int threads, int each) {
    for (int t = 0; t < threads; t++) {
      final int id = t;
      Thread thread =
          new Thread(
              () -> {
                for (int i = 0; i < each; i++)
                  GamePlayer.sendMessage(
                      "AdEmpty", "ReceiveRewardFromAndroid", "fail " + id + "." + i + " \uD83D\uDE00");
              });
      repliers.add(thread);
      thread.start();
    }
  }

  public static synchronized boolean repliersRunning() {
    for (Thread t : repliers) if (t.isAlive()) return true;
    return false;
  }

  public static synchronized void joinRepliers() throws InterruptedException {
    for (Thread t : repliers) t.join();
    repliers.clear();
  }

  public void ADShowBanner() {
    record("ADShowBanner");
  }

  public void ADShowReward(String award) throws InterruptedException {
    record("ADShowReward:" + award);
    replyFromThread("ReceiveRewardFromAndroid", award);
  }

  /** Keeps the text as it arrived, every UTF-16 unit of it. */
  public void Echo(String text) {
    synchronized (StandInActivity.class) {
      lastText = text;
    }
  }

  /** Not the contract's signature (returns a value): the game cannot find it. */
  public int ADShowNative() {
    record("ADShowNative");
    return 1;
  }

  public void ADShowChaPing() {
    record("ADShowChaPing");
    throw new IllegalStateException("the host's interstitial failed");
  }
}
