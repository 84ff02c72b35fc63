package org.arena.test;

import java.util.ArrayList;
import java.util.List;
import org.arena.player.GamePlayer;

/** A host activity for the JNI test: records every call and replies from its own thread. */
public class StandInActivity {
  public static String platformName = "OPPO";
  public static int notText = 7;
  private static final List<String> calls = new ArrayList<>();

  public static synchronized void record(String call) {
    calls.add(call);
  }

  public static synchronized String recorded() {
    return String.join(",", calls);
  }

  public static void install() {
    GamePlayer.currentActivity = new StandInActivity();
  }

  public static void uninstall() {
    GamePlayer.currentActivity = null;
  }

  /** Calls the game from another Java thread, as a phone's host does, and waits for it. */
  public static void replyFromThread(String text) throws InterruptedException {
    Thread t = new Thread(() -> GamePlayer.sendMessage("AdEmpty", "ReceiveRewardFromAndroid", text));
    t.start();
    t.join();
  }

  public void ADShowBanner() {
    record("ADShowBanner");
  }

  public void ADShowReward(String award) throws InterruptedException {
    record("ADShowReward:" + award);
    replyFromThread(award);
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
