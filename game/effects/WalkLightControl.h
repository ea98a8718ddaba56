// A band of light that sweeps across a UI image while a showing is under
// way. The light is a material made from the flowing-light shader; it is fed
// every frame, and put on the image only from OnWaitAnim (an animation
// event) until the game clock reaches the value that event gave.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

class WalkLightControl : public engine::Behaviour {
public:
    // Where the sprite sits in its texture, as fractions of the texture.
    float widthRate = 1;
    float heightRate = 1;
    float xOffsetRate = 0;
    float yOffsetRate = 0;
    std::string shader;  // shader resource name ("UI/Shaders/Flowlight")
    engine::Color color{1, 0.92156863f, 0.015686275f, 1};
    float power = 0.55f;
    float speed = 5;
    float largeWidth = 0.003f;
    float littleWidth = 0.0003f;
    float length = 0.1f;
    float skewRadio = 0.2f;
    float moveTime = 0;
    float endMoveTime = 0;
    engine::Graphic* maskableGraphic = nullptr;
    engine::Image* image = nullptr;
    std::shared_ptr<engine::Material> imageMat;

    static void DeclareFields(engine::FieldTable<WalkLightControl>& f) {
        f.Field("widthRate", &WalkLightControl::widthRate).Field("heightRate", &WalkLightControl::heightRate);
        f.Field("xOffsetRate", &WalkLightControl::xOffsetRate).Field("yOffsetRate", &WalkLightControl::yOffsetRate);
        f.Field("shader", &WalkLightControl::shader).Field("color", &WalkLightControl::color);
        f.Field("power", &WalkLightControl::power).Field("speed", &WalkLightControl::speed);
        f.Field("largeWidth", &WalkLightControl::largeWidth).Field("littleWidth", &WalkLightControl::littleWidth);
        f.Field("length", &WalkLightControl::length).Field("skewRadio", &WalkLightControl::skewRadio);
        f.Field("moveTime", &WalkLightControl::moveTime).Field("endMoveTime", &WalkLightControl::endMoveTime);
        f.Method("OnWaitAnim", &WalkLightControl::OnWaitAnim);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void SetShader();
    void OnWaitAnim(float time);
    engine::Routine SlowLight();
};
