// The flowing light's material, fed every frame, and its showings.
#include "game/effects/WalkLightControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/render/SpriteTextures.h"

// Awake builds the light's material and works out where the sprite lies in its texture, Update
// feeds the settings to the material, and SlowLight puts it on the image for one showing. Without
// an image the material stays null and the later steps have no visible effect. moveTime is written
// by both Update and SlowLight, so their order within a frame matters.
void WalkLightControl::Awake() {
    maskableGraphic = GetSceneObject().GetComponent<engine::Graphic>();
    image = dynamic_cast<engine::Image*>(maskableGraphic);
    if (!image) {
        engine::Debug::Log("WalkLightControl on " + GetSceneObject().Name() + " needs an image on its object; no light is shown");
        return;
    }
    imageMat = std::make_shared<engine::Material>(shader);
    engine::Vec2 texture = engine::SpriteTextures::Instance().TextureSizeOf(*image);
    texture = {std::floor(texture.x), std::floor(texture.y)};
    // A panel, or a sprite whose file cannot be read, counts as filling its texture.
    if (texture.x > 0 && texture.y > 0) {
        engine::Vec4 rect = image->SpriteRectIn(texture);
        // The rectangle is x, y, width and height in texture pixels: a sprite 128 wide at x 256 in
        // a texture 1024 wide gives widthRate 0.125 and xOffsetRate 0.25. These replace the values
        // set on the fields.
        widthRate = rect.z / texture.x;
        heightRate = rect.w / texture.y;
        xOffsetRate = rect.x / texture.x;
        yOffsetRate = rect.y / texture.y;
    }
    image->material = nullptr;
}

void WalkLightControl::Start() { SetShader(); }

void WalkLightControl::Update() {
    moveTime = engine::Time::time();
    SetShader();
}

void WalkLightControl::SetShader() {
    // The clamped values go back into the fields, so an out-of-range setting is corrected even
    // when there is no material to feed.
    skewRadio = std::clamp(skewRadio, 0.0f, 1.0f);
    length = std::clamp(length, 0.0f, 0.5f);
    if (!imageMat) return;
    imageMat->SetColour("_FlowlightColor", color.ToVec4());
    imageMat->SetFloat("_Power", power);
    imageMat->SetFloat("_MoveSpeed", speed);
    imageMat->SetFloat("_LargeWidth", largeWidth);
    imageMat->SetFloat("_LittleWidth", littleWidth);
    imageMat->SetFloat("_SkewRadio", skewRadio);
    imageMat->SetFloat("_Lengthlitandlar", length);
    imageMat->SetFloat("_MoveTime", moveTime);
    imageMat->SetFloat("_WidthRate", widthRate);
    imageMat->SetFloat("_HeightRate", heightRate);
    imageMat->SetFloat("_XOffset", xOffsetRate);
    imageMat->SetFloat("_YOffset", yOffsetRate);
}

void WalkLightControl::OnWaitAnim(float time) {
    // An earlier showing is stopped first; left running, it would share moveTime with the new one
    // and could take the light off too soon.
    StopRoutine("SlowLight");
    endMoveTime = time;
    StartRoutine(SlowLight(), "SlowLight");
}

engine::Routine WalkLightControl::SlowLight() {
    if (image) image->material = imageMat;
    // Starting from 0 lets the loop take its first step for an endMoveTime above 0, whatever
    // Update last left here.
    moveTime = 0;
    // After its first step the routine resumes behind Update, which has set
    // moveTime to the game clock: the showing lasts until the clock reaches
    // endMoveTime.
    while (moveTime < endMoveTime) {
        moveTime += engine::Time::deltaTime();
        SetShader();
        co_await engine::NextFrame();
    }
    if (image) image->material = nullptr;
}

void WalkLightControl::OnDisable() {
    // A stopped routine does not reach its own last line, so the light is taken off here.
    if (image) image->material = nullptr;
    StopRoutine("SlowLight");
}
