// The game's door to the engine core: objects, components, handles, timed routines, the clock,
// scenes, resources and calls by name. Game code (match/, combat/, weapons/, ui/,
// monetisation/) includes only headers from engine/api/.
//
// What the game may call, and when:
// - Objects live in one World. Hold them as ObjectRef / Ref<T>: weak handles that test false
//   once the object is removed, and never resolve in another world than their own.
// - World::create, instantiate (a template copy at a placement; references inside the copy
//   point at the copy), destroy (takes effect at the end of the frame; until then the object
//   still gets contacts and messages), loadScene (after the current frame). A copy's inactive
//   parts may wait to be made until a handle to them resolves; nothing the game sees differs,
//   but a walk that skips inactive objects should read children with ObjectRef::peek, which
//   leaves them unmade and costs no memory.
// - Find by kind (findObjectOfType<T>; findBehaviour / callBehaviour by registered kind name,
//   for kinds the caller does not link against), by name, by path from a root, by tag; children
//   by index. Only objects active in the hierarchy count, except by path.
// - A component declares its kind with ENGINE_KIND / ENGINE_REGISTER, lists its fields once in
//   `fields(A&)`, and may name operations in `describe(KindBuilder<T>&)`: those are what data
//   bindings, messages (sendMessage / broadcastMessage) and the driver call.
// - Handlers run on the engine's one thread in the order World::step documents; a handler may
//   create, destroy, activate and deactivate objects freely.
// - Timed routines (engine::Routine coroutines) started with startRoutine run their first step
//   inside the call and end with their object's deactivation or removal; stopRoutine and invoke
//   (a delayed call by name) are the component's too.
// - The world's services: log(), random(), resources(), input(), screen(), audio(), store(), the
//   clock (time(), setTimeScale), the scene (sceneName, sceneIndex, sceneSettings,
//   onSceneLoaded, dontDestroyOnLoad), and World::system<S>() for the services made on first use
//   (S derives from engine::Service: Host, Browser, Deployment, Application, AdMediation,
//   AnalyticsSdk, AudioAdsSdk, AudienceSdk; findSystem<S>() does not make one).
// - Not the game's: the routine scheduler, the object slots behind the handles and the engine's
//   own systems (physics, navigation, input routing) stay behind the engine's side door.
//
// What the engine promises: no handler runs on a removed object; a removed object's handles go
// empty; a frame's removals and a requested scene load happen after every handler of the frame.
#pragma once

#include "../core/archive.h"
#include "../core/assets.h"
#include "../core/behaviour_lookup.h"
#include "../core/component.h"
#include "../core/game_object.h"
#include "../core/handle.h"
#include "../core/resources.h"
#include "../core/routine.h"
#include "../core/time.h"
#include "../core/world.h"
