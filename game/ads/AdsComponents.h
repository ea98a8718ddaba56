// Registers the ad components that scene files may name.
#pragma once

void RegisterAdsComponents();
