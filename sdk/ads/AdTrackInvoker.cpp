/*
 * Registers the tracking receiver as a component without any message methods.
 */
#include "sdk/ads/AdTrackInvoker.h"

#include "engine/Registry.h"

NR_REGISTER_COMPONENT(Ads::AdTrackInvoker) {}
