import java.lang.reflect.Field;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.List;

/**
 * Checks the compiled Android activity against the host-activity contract the game calls over
 * JNI: every host method a public void instance method under its name (one String for
 * ADShowReward, none for the others), a public static String platformName, and the player
 * class with its current activity and the game's two natives. Prints what is wrong; exit 1.
 */
public class ContractCheck {
  static final String[] NO_ARGUMENT = {
    "ADShowKaiPing", "ADShowBanner", "ADShowNative", "ADShowNative_IntervalTime",
    "ADShowNative_IntervalNumber", "ADShowChaPing", "ADShowQuit", "MoreExciting",
    "ADShowMobileType", "YinSiZhengCe", "SignOutOnlyAccount", "DisableShowBanner",
    "EnableShowBanner", "DestroyNativeAd"
  };

  static final List<String> problems = new ArrayList<>();

  static void hostMethod(Class<?> activity, String name, Class<?>... parameters) {
    try {
      Method m = activity.getMethod(name, parameters);
      int mod = m.getModifiers();
      if (m.getReturnType() != void.class) problems.add(name + " does not return void");
      if (Modifier.isStatic(mod)) problems.add(name + " is static");
    } catch (NoSuchMethodException e) {
      problems.add("no public method " + name + " taking " + parameters.length + " argument(s)");
    }
  }

  static void staticField(Class<?> c, String name, String type) {
    try {
      Field f = c.getField(name);
      if (!Modifier.isStatic(f.getModifiers())) problems.add(c.getName() + "." + name + " is not static");
      if (!f.getType().getName().equals(type))
        problems.add(c.getName() + "." + name + " is a " + f.getType().getName() + ", not " + type);
    } catch (NoSuchFieldException e) {
      problems.add("no public field " + c.getName() + "." + name);
    }
  }

  static void nativeMethod(Class<?> c, String name, Class<?>... parameters) {
    try {
      Method m = c.getMethod(name, parameters);
      int mod = m.getModifiers();
      if (!Modifier.isNative(mod) || !Modifier.isStatic(mod) || m.getReturnType() != void.class)
        problems.add(c.getName() + "." + name + " is not a static native void method");
    } catch (NoSuchMethodException e) {
      problems.add("no public " + c.getName() + "." + name);
    }
  }

  public static void main(String[] args) throws Exception {
    Class<?> activity = Class.forName("org.arena.game.ArenaActivity");
    if (!Class.forName("org.libsdl.app.SDLActivity").isAssignableFrom(activity))
      problems.add("ArenaActivity is not an SDLActivity");
    for (String name : NO_ARGUMENT) hostMethod(activity, name);
    hostMethod(activity, "ADShowReward", String.class);
    staticField(activity, "platformName", "java.lang.String");

    Class<?> player = Class.forName("org.arena.player.GamePlayer");
    staticField(player, "currentActivity", "android.app.Activity");
    nativeMethod(player, "sendMessage", String.class, String.class, String.class);
    nativeMethod(player, "setSafeArea", int.class, int.class, int.class, int.class);

    for (String p : problems) System.out.println("contract: " + p);
    if (!problems.isEmpty()) System.exit(1);
    System.out.println("contract: the activity has the host's " + (NO_ARGUMENT.length + 1)
        + " methods and platformName; the player class has its field and natives");
  }
}
