/*
 * Fills a factory with the platform's component classes, pairing each C++ type with the string
 * name it is registered under. It covers UI, audio, animation, physics, vehicles and rendering,
 * and holds no state of its own: all of it goes into the factory the caller passes in.
 */
#include "platform/animation.hpp"
#include "platform/audio.hpp"
#include "platform/driving_controls.hpp"
#include "platform/factory.hpp"
#include "platform/model.hpp"
#include "platform/physics.hpp"
#include "platform/precipitation.hpp"
#include "platform/render.hpp"
#include "platform/timed_event.hpp"
#include "platform/tween.hpp"
#include "platform/ui.hpp"
#include "platform/vehicle.hpp"
#include "platform/vehicle_camera.hpp"
#include "platform/vehicle_sounds.hpp"
#include "platform/wheel_visuals.hpp"

namespace hw {

// The type and the string are separate arguments, so renaming a C++ class leaves its registered
// name as it was until the string changes too.
void registerPlatformClasses(Factory& f) {
    f.add<Canvas>("Canvas");
    f.add<RectTransform>("RectTransform");
    f.add<Text>("Text");
    f.add<Image>("Image");
    f.add<Slider>("Slider");
    f.add<Toggle>("Toggle");
    f.add<Button>("Button");
    f.add<ShineEffect>("ShineEffect");
    f.add<ScrollArea>("ScrollArea");
    f.add<AudioSource>("AudioSource");
    f.add<TimedEvent>("TimedEvent");
    f.add<Animator>("Animator");
    f.add<Tween>("Tween");
    f.add<RigidBody>("RigidBody");
    f.add<BoxCollider>("BoxCollider");
    f.add<SphereCollider>("SphereCollider");
    f.add<CapsuleCollider>("CapsuleCollider");
    f.add<GroundCollider>("GroundCollider");
    f.add<VehicleController>("VehicleController");
    f.add<Trailer>("Trailer");
    f.add<VehicleCamera>("VehicleCamera");
    f.add<VehicleSounds>("VehicleSounds");
    f.add<MotorSound>("MotorSound");
    f.add<ContactRecorder>("ContactRecorder");
    f.add<Camera>("Camera");
    f.add<Light>("Light");
    f.add<MeshRenderer>("MeshRenderer");
    f.add<Model>("Model");
    f.add<ModelMesh>("ModelMesh");
    f.add<WheelVisuals>("WheelVisuals");
    // Material and Texture draw nothing themselves, but they derive from Component and so are
    // registered like the rest.
    f.add<Material>("Material");
    f.add<Texture>("Texture");
    f.add<RenderSettings>("RenderSettings");
    f.add<Precipitation>("Precipitation");
    f.add<DrivingControls>("DrivingControls");
    f.add<CameraDragArea>("CameraDragArea");
}

}  // namespace hw
