/*
 * Exposes one operation by name; each call reads the address from the deployment settings afresh
 * and passes it to the browser service.
 */
#include "ui/button_video_channel.h"

#include "engine/api/host.h"

ENGINE_REGISTER(ButtonVideoChannel, engine::Component)

void ButtonVideoChannel::describe(engine::KindBuilder<ButtonVideoChannel>& k) {
  k.op("OpenUrlVideoChannel", &ButtonVideoChannel::OpenUrlVideoChannel);
}

void ButtonVideoChannel::OpenUrlVideoChannel() {
  world().system<engine::Browser>().open(world().system<engine::Deployment>().text(kUrlSetting));
}
