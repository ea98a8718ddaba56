// A slider: a value clamped to min..max that sizes its fill rectangle.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameEvent.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Slider : public Behaviour {
public:
    Ref<RectTransform> fillRect;
    bool wholeNumbers = false;
    GameEvent onValueChanged;

    static void DeclareFields(FieldTable<Slider>& f);

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetValue(float v);
    // 0..1 along the range.
    float normalizedValue() const;

    void Awake() override { SetValue(value_); }

private:
    void UpdateFill();
    float min_ = 0;
    float max_ = 1;
    float value_ = 0;

    friend struct SliderFields;
};

}  // namespace engine
