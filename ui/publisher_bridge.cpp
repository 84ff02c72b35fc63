/*
 * Registers the bridge's kind; platform and ADShowChaPing are left to subclasses.
 */
#include "ui/publisher_bridge.h"

ENGINE_REGISTER(PublisherBridge, engine::Component)
