package org.arena.test;

/**
 * Where the test resolves the bridge, as a phone does in JNI_OnLoad: from Java code whose class
 * loader (not the system one) loaded the host's classes. The native is registered by the test.
 */
public class Boot {
  public static native void bind();

  public static void bindFromJava() {
    bind();
  }
}
