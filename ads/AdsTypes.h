#pragma once
// Registers the advertising subsystem's component types (the mediation
// wrapper, consent, analytics and social) and connects the mediation
// settings to the kit's identity copy.

namespace Tamberworks::Relay {

void RegisterAdsTypes();

} // namespace Tamberworks::Relay
