/*
 * Sets up the publisher bridge, publishes its operations by name and finds its dialogs on demand.
 * awake() lets one bridge live: a later copy destroys its own object, while the first enrols
 * itself, stays across scene loads and reads the store build from the host. start() goes on only
 * for the enrolled one. Both dialog getters go through findDialog, which caches the dialog and
 * wires its buttons to the handlers passed in.
 */
#include "monetisation/ad_empty.h"

#include "engine/api/host.h"
#include "engine/api/services.h"

ENGINE_REGISTER(AdEmpty, PublisherBridge)

namespace {
// First object of that name at or below `root`, inactive ones included.
engine::ObjectRef findNamed(engine::GameObject& root, const std::string& name) {
  // Depth first: an earlier child's whole subtree is searched before the next sibling, so a deep
  // match there wins over a shallow one further on.
  for (const engine::ObjectRef& c : root.children())
    if (engine::GameObject* g = c.get()) {
      if (g->name() == name) return c;
      if (engine::ObjectRef r = findNamed(*g, name)) return r;
    }
  return {};
}
}  // namespace

void AdEmpty::describe(engine::KindBuilder<AdEmpty>& k) {
  k.op("ADShowKaiPing", &AdEmpty::ADShowKaiPing);
  k.op("ADShowBanner", &AdEmpty::ADShowBanner);
  k.op("ADShowReward", &AdEmpty::ADShowReward);
  // Goes through a wrapper taking an integer: 0 passes false to ADShowNative, any other value
  // true.
  k.op("ADShowNative", &AdEmpty::ADShowNativeOp);
  k.op("ADShowNative_IntervalTime", &AdEmpty::ADShowNative_IntervalTime);
  k.op("ADShowNative_IntervalNumber", &AdEmpty::ADShowNative_IntervalNumber);
  k.op("ADShowChaPing", &AdEmpty::ADShowChaPing);
  k.op("ADShowQuit", &AdEmpty::ADShowQuit);
  k.op("ADShowMoreExciting", &AdEmpty::ADShowMoreExciting);
  k.op("ADShowMobileType", &AdEmpty::ADShowMobileType);
  k.op("YinSiZhengCe", &AdEmpty::YinSiZhengCe);
  k.op("ADShowKaiPing_Static", &AdEmpty::ADShowKaiPing_StaticOp);
  k.op("ADShowBanner_Static", &AdEmpty::ADShowBanner_StaticOp);
  k.op("ADShowNative_Static", &AdEmpty::ADShowNative_StaticOp);
  k.op("ADShowNative_IntervalTime_Static", &AdEmpty::ADShowNative_IntervalTime_StaticOp);
  k.op("ADShowNative_IntervalNumber_Static", &AdEmpty::ADShowNative_IntervalNumber_StaticOp);
  k.op("ADShowChaPing_Static", &AdEmpty::ADShowChaPing_StaticOp);
  k.op("ADShowQuit_Static", &AdEmpty::ADShowQuit_StaticOp);
  k.op("ADShowMoreExciting_Static", &AdEmpty::ADShowMoreExciting_StaticOp);
  k.op("ADShowMobileType_Static", &AdEmpty::ADShowMobileType_StaticOp);
  k.op("YinSiZhengCe_Static", &AdEmpty::YinSiZhengCe_StaticOp);
  k.op("SignoutOnlyAccount", &AdEmpty::SignoutOnlyAccount);
  k.op("Btn_DisableShowBanner", &AdEmpty::Btn_DisableShowBanner);
  k.op("Btn_EnableShowBanner", &AdEmpty::Btn_EnableShowBanner);
  k.op("Btn_CloseNativeAd", &AdEmpty::Btn_CloseNativeAd);
  k.op("SetAdTagToTrue", &AdEmpty::SetAdTagToTrue);
  k.op("Init", &AdEmpty::Init);
  k.op("ShowRewardPanel", &AdEmpty::ShowRewardPanelOp);
  k.op("ReceiveRewardFromAndroid", &AdEmpty::ReceiveRewardFromAndroid);
  k.op("Btn_Yes", &AdEmpty::Btn_Yes);
  k.op("Btn_No", &AdEmpty::Btn_No);
  k.op("Btn_YesLoop", &AdEmpty::Btn_YesLoop);
  k.op("Btn_NoLoop", &AdEmpty::Btn_NoLoop);
  // Nothing in the game opens the loop dialog; the name lets a scene or the driver do it.
  k.op("ShowLoopDialog", &AdEmpty::ShowLoopDialog);
}

void AdEmpty::awake() {
  engine::Log& log = world().log();
  log.write("awake()...");
  // Returning before the enrolment leaves registered_ false, which is what makes start() do
  // nothing on a duplicate.
  if (PublisherBridge* live = PublisherBridge::Instance(world()); live && live != this) {
    log.write("销毁自身");
    world().destroy(object());
    return;
  }
  log.write("赋值自身instance");
  registered_ = world().singletons().enrol<PublisherBridge>(*this);
  world().dontDestroyOnLoad(object());
  detectPlatform();
}

void AdEmpty::detectPlatform() {
  // Without this text platform_ keeps its initial VIVO; ADShowNative and ADShowChaPing choose
  // their advertisement by the platform.
  std::optional<std::string> name = world().system<engine::Host>().readStaticText("platformName");
  if (!name) return;
  // Exact, case-sensitive, in this order; anything else keeps the build as it is.
  if (*name == "MI")
    platform_ = platformName::MI;
  else if (*name == "VIVO")
    platform_ = platformName::VIVO;
  else if (*name == "OPPO")
    platform_ = platformName::OPPO;
}

void AdEmpty::start() {
  // A copy that removed itself at creation does nothing more.
  if (!registered_ || Instance(world()) != this) return;
  // Applies to the world's log, not to this bridge alone; the messages of awake() are written
  // before it.
  world().log().setEnabled(false);
  Init();
}

void AdEmpty::Init() {
  world().onSceneLoaded([](const std::string&) {});
}

void AdEmpty::setActive(engine::ObjectRef o, bool active) {
  if (engine::GameObject* g = o.get()) g->setActive(active);
}

engine::ObjectRef AdEmpty::findDialog(engine::ObjectRef& cache, const char* path,
                                      void (AdEmpty::*no)(), void (AdEmpty::*yes)()) {
  // This early return also keeps the buttons from getting a second listener, which would run the
  // handler twice for one click.
  if (cache) return cache;
  cache = gameObject().find(path);
  // The cache stays empty after a failed search, so the next call looks again.
  if (!cache) return {};
  auto wire = [&](const char* name, void (AdEmpty::*handler)()) {
    engine::ObjectRef b = findNamed(*cache, name);
    auto* button = b ? b->getComponent<engine::Button>() : nullptr;
    if (!button) return;
    // The handler runs on whichever bridge is live at the click, and not at all when there is
    // none.
    button->addListener(object(), [this, handler] {
      if (AdEmpty* bridge = Instance(world())) (bridge->*handler)();
    });
  };
  wire("Button_No", no);
  wire("Button_Yes", yes);
  return cache;
}

engine::ObjectRef AdEmpty::LoopDialog() {
  return findDialog(loopDialog, kLoopDialogPath, &AdEmpty::Btn_NoLoop, &AdEmpty::Btn_YesLoop);
}

engine::ObjectRef AdEmpty::RewardDialog() {
  return findDialog(rewardDialog, kRewardDialogPath, &AdEmpty::Btn_No, &AdEmpty::Btn_Yes);
}

// Null when the dialog, the label or its text component is missing; the first call may also wire
// the dialog's buttons through RewardDialog().
engine::Text* AdEmpty::DialogText() {
  engine::ObjectRef dialog = RewardDialog();
  if (!dialog) return nullptr;
  engine::ObjectRef label = findNamed(*dialog, "Text_Dialog");
  return label ? label->getComponent<engine::Text>() : nullptr;
}

engine::ObjectRef AdEmpty::m_Canvas() {
  // The bridge's own canvas comes first, the tagged object only as a fallback; whichever is found
  // is reused while its reference holds.
  if (!canvas) canvas = gameObject().find(kCanvasPath);
  if (!canvas) canvas = world().findWithTag("CustomCanvas");
  return canvas;
}
