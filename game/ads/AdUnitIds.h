// The ads service's identifiers of this app: the app id and the banner,
// interstitial and rewarded ad unit ids, read from "Config/AdIds".
#pragma once

#include <string>
#include <string_view>

struct AdUnitIds {
    std::string appId;
    std::string bannerId;
    std::string interstitialId;
    std::string rewardedId;

    static constexpr const char* kResourcePath = "Config/AdIds";

    // An id that is missing or not of the service's form logs a line and
    // stays empty, so no request is ever made under a mistyped account; a
    // missing or unreadable file logs one line and leaves every id empty.
    static AdUnitIds Parse(std::string_view xml);
    static AdUnitIds Load(const std::string& resourcePath = kResourcePath);

    // "<publisher>~<ten digits>" for the app, "<publisher>/<ten digits>" for
    // an ad unit.
    static bool IsWellFormed(std::string_view id, char separator);
};
