package android.app;

import android.os.Bundle;
import android.view.Window;

public class Activity {
  private final Window window = new Window();

  protected void onCreate(Bundle savedInstanceState) {}

  protected void onDestroy() {}

  public Window getWindow() {
    return window;
  }

  public boolean isDestroyed() {
    return false;
  }
}
