/*
 * Looks the SDK's object up once, at start, and reads the key only when both object and component
 * are found.
 */
#include "monetisation/audience_start.h"

#include "engine/api/host.h"
#include "engine/api/sdks.h"

ENGINE_REGISTER(AudienceStart, engine::Component)

void AudienceStart::start() {
  engine::ObjectRef o = world().findByName(kSdkObject);
  auto* sdk = o ? o->getComponent<engine::AudienceDataSdk>() : nullptr;
  if (sdk) sdk->Initialize(world().system<engine::Deployment>().text(kAppKeySetting));
}
