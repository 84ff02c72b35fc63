import java.io.File;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;

/**
 * Loads the game's library (libmain.so) the way a phone does: from a class of the
 * application's own class loader, here a URLClassLoader over the compiled Android classes and
 * the test stubs, so that JNI_OnLoad sees GamePlayer only through that loader. Then calls the
 * natives JNI_OnLoad registered, from a Java thread: an UnsatisfiedLinkError fails the check.
 *
 *   java -Xcheck:jni LibMainCheck CLASSPATH LIBRARY
 */
public class LibMainCheck {
  public static void main(String[] args) throws Exception {
    String[] parts = args[0].split(File.pathSeparator);
    URL[] urls = new URL[parts.length];
    for (int i = 0; i < parts.length; i++) urls[i] = new File(parts[i]).toURI().toURL();
    ClassLoader app = new URLClassLoader(urls, ClassLoader.getPlatformClassLoader());
    try {
      Class.forName("org.arena.player.GamePlayer");
      System.out.println("libmain: GamePlayer is on the system class path; the check proves nothing");
      System.exit(1);
    } catch (ClassNotFoundException expected) {
    }
    Class<?> loader = app.loadClass("org.arena.check.Loader");
    loader.getMethod("load", String.class).invoke(null, new File(args[1]).getAbsolutePath());
    Class<?> player = app.loadClass("org.arena.player.GamePlayer");
    Method send = player.getMethod("sendMessage", String.class, String.class, String.class);
    Method insets = player.getMethod("setSafeArea", int.class, int.class, int.class, int.class);
    Thread host =
        new Thread(
            () -> {
              try {
                // No game is running: the message is dropped, the insets kept for nobody.
                send.invoke(null, "AdEmpty", "ReceiveRewardFromAndroid", "Reward\uD83D\uDE00");
                insets.invoke(null, 0, 0, 0, 0);
              } catch (InvocationTargetException e) {
                System.out.println("libmain: " + e.getCause());
                System.exit(1);
              } catch (ReflectiveOperationException e) {
                throw new RuntimeException(e);
              }
            });
    host.start();
    host.join();
    System.out.println("libmain: JNI_OnLoad registered sendMessage and setSafeArea on GamePlayer");
  }
}
