// The harbour menu's component types by name.
#pragma once

void RegisterMenuComponents();
