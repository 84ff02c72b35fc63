// The host activity (the publisher's application around the game on a phone), the system
// browser and the deployment settings, reached through World::system<T>():
//   world().system<engine::Host>().call("ADShowBanner");
//   world().system<engine::Browser>().open(url);
//   world().system<engine::Deployment>().text("videoChannel.url");
// Host calls and reads swallow every failure; the host's replies arrive as name-based messages
// on the main thread during the frame after they came in. Each header states its rules.
#pragma once

#include "../services/browser.h"
#include "../services/deployment.h"
#include "../services/host.h"
