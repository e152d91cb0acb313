#pragma once
// What every cross-promotion view does the same way: report its display and
// taps, and restart the interstitial interval, through the manager (whose
// host, filled in by the mediation wrapper, passes them on), open the promoted game's
// store link with the system, keep exactly one tap handler on a button however
// often the view is rebuilt, draw a fresh rating, and show or hide the object
// of one of its elements.

#include "kit/SharedTypes.h"

#include "engine/core/Object.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Component;
class Image;
class SceneObject;
class TextLabel;
class World;
} // namespace engine

namespace Tamberworks::TamberAds {

// Through the world's manager; nothing without one (no wrapper to tell).
void ReportDisplay(engine::World& world, Shared::AdTypes type, const std::string& appName);
void ReportClick(engine::World& world, Shared::AdTypes type, const std::string& appName);
void RestartInterstitialInterval(engine::World& world);
void OpenStoreLink(engine::World& world, const std::string& appURL);

// Replaces the button's code-added tap handlers by `handler` (calls wired in
// the template stay), so a rebuilt view still answers one tap once.
void SetTapHandler(engine::Button* button, std::function<void()> handler);

// The star bar's fill and the rating-count label, drawn anew from the world's random numbers.
void DrawAppRating(engine::World& world, engine::Image* starsFill, engine::TextLabel* starsValue);

// Switches the element's object on or off; nothing when the element is absent.
void ShowElement(engine::Component* element, bool shown);

} // namespace Tamberworks::TamberAds
