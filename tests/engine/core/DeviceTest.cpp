// The game's device questions: plain answers until the platform gives its
// own, and a buzz kept short whatever the caller asks.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Device.h"
#include "engine/core/Log.h"

namespace {

// Asks the device questions first with no platform services installed, then with a fake phone that
// records what reaches it. The services are one global pointer, so the second test puts it back to
// null, which also returns the defaults the first test depends on.
struct Phone final : engine::DeviceServices {
    bool CanVibrate() const override { return true; }
    void Vibrate(int ms) override { buzzes.push_back(ms); }
    void ShowNote(const std::string& text) override { notes.push_back(text); }
    bool Offers(engine::DeviceService service) const override { return service == engine::DeviceService::Store; }
    std::vector<int> buzzes;
    std::vector<std::string> notes;
};

TEST(DeviceTest, PlainDeviceLogsNotesAndDoesNotVibrate) {
    engine::LogCapture log;
    EXPECT_FALSE(engine::Device::CanVibrate());
    engine::Device::Vibrate(50);
    engine::Device::ShowNote("could not save");
    EXPECT_TRUE(log.Contains("note: could not save"));
    EXPECT_FALSE(engine::Device::Offers(engine::DeviceService::Store));
    EXPECT_FALSE(engine::Device::Offers(engine::DeviceService::Accounts));
    std::vector<std::string> said;
    engine::Device::SharePicture("result", [&](const std::string& note) { said.push_back(note); });
    EXPECT_TRUE(log.Contains("share: this device has no screen to take a picture of"));
    // The note is checked straight after the call, so the callback must have run before
    // SharePicture returned.
    EXPECT_EQ(said, (std::vector<std::string>{"No picture could be taken here."})) << "the player is told once";
}

TEST(DeviceTest, PlatformServicesAnswerUntilTakenAway) {
    // The phone is a local and is passed by address, so it must be taken away again before the
    // test ends.
    Phone phone;
    engine::Device::SetServices(&phone);
    EXPECT_TRUE(engine::Device::CanVibrate());
    EXPECT_TRUE(engine::Device::Offers(engine::DeviceService::Store));
    EXPECT_FALSE(engine::Device::Offers(engine::DeviceService::Accounts));
    for (int ms : {40, 0, -5, 5000}) engine::Device::Vibrate(ms);
    engine::Device::ShowNote("saved");
    engine::Device::SetServices(nullptr);
    engine::Device::Vibrate(40);
    // Of the five requests two arrive: 40 passes as it is and 5000 is cut to 400. Zero and -5 are
    // dropped, and the last 40 comes after the phone was taken away.
    EXPECT_EQ(phone.buzzes, (std::vector<int>{40, 400}));
    EXPECT_EQ(phone.notes, (std::vector<std::string>{"saved"}));
    EXPECT_FALSE(engine::Device::CanVibrate());
    EXPECT_FALSE(engine::Device::Offers(engine::DeviceService::Store));
}

}  // namespace
