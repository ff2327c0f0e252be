#pragma once
// A part of the platform that the engine drives at fixed points of every frame (input, physics,
// audio, drawing, the store, outside services). Game code finds one with engine.system<T>().
namespace booster {

class Engine;

class Subsystem {
  public:
    virtual ~Subsystem() = default;
    // First thing in a frame: read devices.
    virtual void frameBegin() {}
    // One fixed step, after every component's onPhysicsStep.
    virtual void fixedStep(float /*dt*/) {}
    // After the components' after-frame hooks.
    virtual void afterFrame() {}
    // After the removals of the frame, before a pending scene load.
    virtual void endFrame() {}
    // Just before the objects of the running scene are removed for a scene load.
    virtual void sceneUnloading() {}
    // After a scene has been loaded and its objects brought to life.
    virtual void sceneLoaded() {}
    // Last thing in a frame.
    virtual void render() {}
};

}  // namespace booster
