// What the page around the game does for it in a phone's browser: sound and
// full screen unlocked by the player's first tap, the back button kept
// inside the game, short notes over the canvas, a buzz of the phone, a
// picture to share or download.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class BrowserPage {
public:
    // From now on the browser's back button (or back gesture) stays on the
    // page and counts as a press of the game's back button.
    static void GuardBackButton();
    // Back presses since the last call.
    static int TakeBackPresses();
    // Called from inside a tap or key handler: the browser lets sound start
    // and, on a phone, the page go full screen and landscape only there.
    static void OnPlayerGesture();
    // A short line over the game for a few seconds.
    static void ShowNote(const std::string& text);
    // Offers the PNG picture `png` to the browser's share sheet where it
    // shares files, else downloads it as `fileName`. True for the sheet.
    static bool SharePicture(const std::vector<std::uint8_t>& png, const std::string& fileName);
    // A short vibration, where the phone has one.
    static void Vibrate(int milliseconds);
    // The player asked to quit: back to where they came from.
    static void Leave();
    // Tells the page the game is running (its loading screen goes).
    static void GameStarted();
};

}  // namespace engine
