/*
 * A single AppState, made on first use, that ResetApp puts back to defaults.
 */
#include "app/AppState.h"

AppState& App() {
  static AppState state;
  return state;
}

void ResetApp() { App() = AppState(); }
