package android.view;

public class Window {
  private final WindowManager.LayoutParams attributes = new WindowManager.LayoutParams();
  private final View decor = new View();

  public WindowManager.LayoutParams getAttributes() {
    return attributes;
  }

  public void setAttributes(WindowManager.LayoutParams a) {}

  public View getDecorView() {
    return decor;
  }
}
