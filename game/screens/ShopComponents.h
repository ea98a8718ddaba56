// Registers the ship shop's component types: the shop and its entries, the
// carousel, and the model behaviours they stand on.
#pragma once

void RegisterShopComponents();
