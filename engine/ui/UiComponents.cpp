// The UI components scene files may name.
#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/BackButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

// Ties each UI component type to the name that scene files use for it, through the single
// ComponentRegistry instance. The strings must match the scene files, so renaming a class doesn't
// require changing its string, but changing the string breaks scenes that use it. Text and Image
// also pass Graphic, the class they derive from.
void RegisterUiComponents() {
    ComponentRegistry& r = ComponentRegistry::Instance();
    r.Register<RectTransform>("RectTransform");
    r.Register<Canvas>("Canvas");
    r.Register<Graphic>("Graphic");
    r.Register<Text, Graphic>("Text");
    r.Register<Image, Graphic>("Image");
    r.Register<Button>("Button");
    r.Register<Slider>("Slider");
    r.Register<ScrollRect>("ScrollRect");
    r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.Register<RectMask2D>("RectMask2D");
    r.Register<Animator>("Animator");
    r.Register<BackButtonPanel>("BackButtonPanel");
    r.Register<BackButtonRoot>("BackButtonRoot");
}

}  // namespace engine
