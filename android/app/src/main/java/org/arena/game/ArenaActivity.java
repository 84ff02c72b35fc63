package org.arena.game;

import android.os.Build;
import android.os.Bundle;
import android.util.Log;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;
import android.view.WindowManager;
import org.arena.player.GamePlayer;
import org.libsdl.app.SDLActivity;

/**
 * The game's activity. SDL's activity loads libSDL2.so and libmain.so and runs the game's
 * SDL_main on its own thread. This activity is also the game's host activity: the game calls
 * the methods below by name over JNI and reads {@link #platformName}. Without a publisher's
 * advertising layer they stand in as the desktop's stand-in host does: each logs what it was
 * asked for, and a rewarded video answers "Reward" once it has "played" for three seconds.
 */
public class ArenaActivity extends SDLActivity {
  /** The store build the game reads when its bridge is created: "VIVO", "MI" or "OPPO". */
  public static String platformName = "VIVO";

  static final String TAG = "ArenaHost";
  static final long VIDEO_MILLIS = 3000;

  @Override
  protected void onCreate(Bundle savedInstanceState) {
    GamePlayer.currentActivity = this;
    if (Build.VERSION.SDK_INT >= 28) {
      // Full screen over a short-edge cutout too; the game keeps its controls off it.
      WindowManager.LayoutParams attributes = getWindow().getAttributes();
      attributes.layoutInDisplayCutoutMode =
          WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
      getWindow().setAttributes(attributes);
    }
    super.onCreate(savedInstanceState);
    if (Build.VERSION.SDK_INT >= 28) {
      getWindow()
          .getDecorView()
          .setOnApplyWindowInsetsListener(
              (View view, WindowInsets insets) -> {
                reportCutout(insets.getDisplayCutout());
                return view.onApplyWindowInsets(insets);
              });
    }
  }

  @Override
  protected void onDestroy() {
    // A destroyed activity must not take the game's calls.
    if (GamePlayer.currentActivity == this) GamePlayer.currentActivity = null;
    super.onDestroy();
  }

  @Override
  protected String[] getLibraries() {
    return new String[] {"c++_shared", "SDL2", "main"};
  }

  static void reportCutout(DisplayCutout cutout) {
    try {
      if (cutout == null) {
        GamePlayer.setSafeArea(0, 0, 0, 0);
      } else {
        GamePlayer.setSafeArea(
            cutout.getSafeInsetLeft(),
            cutout.getSafeInsetTop(),
            cutout.getSafeInsetRight(),
            cutout.getSafeInsetBottom());
      }
    } catch (UnsatisfiedLinkError e) {
      Log.w(TAG, "the game's library is not loaded: no safe area", e);
    }
  }

  static void standIn(String method, String shows) {
    Log.i(TAG, method + (shows.isEmpty() ? "" : ": " + shows));
  }

  // The host-activity contract: public void methods, called by name from the game's thread.

  public void ADShowKaiPing() {
    standIn("ADShowKaiPing", "Splash advertisement (stand-in)");
  }

  public void ADShowBanner() {
    standIn("ADShowBanner", "Banner advertisement (stand-in)");
  }

  /** Like a real host, the reply comes from another thread once the video is over. */
  public void ADShowReward(String award) {
    standIn("ADShowReward:" + award, "Rewarded video (stand-in)");
    Thread video =
        new Thread(
            () -> {
              try {
                Thread.sleep(VIDEO_MILLIS);
              } catch (InterruptedException e) {
                GamePlayer.sendMessage("AdEmpty", "ReceiveRewardFromAndroid", "fail: interrupted");
                return;
              }
              GamePlayer.sendMessage("AdEmpty", "ReceiveRewardFromAndroid", award);
            },
            "StandInRewardedVideo");
    video.start();
  }

  public void ADShowNative() {
    standIn("ADShowNative", "Native advertisement (stand-in)");
  }

  public void ADShowNative_IntervalTime() {
    standIn("ADShowNative_IntervalTime", "Native advertisement (stand-in)");
  }

  public void ADShowNative_IntervalNumber() {
    standIn("ADShowNative_IntervalNumber", "Native advertisement (stand-in)");
  }

  public void ADShowChaPing() {
    standIn("ADShowChaPing", "Interstitial advertisement (stand-in)");
  }

  public void ADShowQuit() {
    standIn("ADShowQuit", "Advertisement on quitting (stand-in)");
  }

  public void MoreExciting() {
    standIn("MoreExciting", "More games (stand-in)");
  }

  public void ADShowMobileType() {
    standIn("ADShowMobileType", "");
  }

  public void YinSiZhengCe() {
    standIn("YinSiZhengCe", "Privacy policy (stand-in)");
  }

  public void SignOutOnlyAccount() {
    standIn("SignOutOnlyAccount", "");
  }

  public void DisableShowBanner() {
    standIn("DisableShowBanner", "");
  }

  public void EnableShowBanner() {
    standIn("EnableShowBanner", "");
  }

  public void DestroyNativeAd() {
    standIn("DestroyNativeAd", "");
  }
}
