package org.arena.check;

/**
 * Loads the game's library from a class of the application's own class loader, as SDL's
 * activity does on a phone: JNI_OnLoad then runs with that loader, the only one that sees
 * org.arena.player.GamePlayer.
 */
public class Loader {
  public static void load(String library) {
    System.load(library);
  }
}
