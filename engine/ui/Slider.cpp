// Slider value rules.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Holds a slider's value inside its range and mirrors it into the fill rectangle's anchors. The
// setters and Awake all go through SetValue, which clamps, rounds, redraws the fill and then
// raises onValueChanged. This struct, a friend of Slider, hands the private members' pointers to
// DeclareFields.
struct SliderFields {
    float Slider::*min = &Slider::min_;
    float Slider::*max = &Slider::max_;
    float Slider::*value = &Slider::value_;
};

void Slider::DeclareFields(FieldTable<Slider>& f) {
    SliderFields s;
    f.Field("minValue", s.min).Field("maxValue", s.max).Field("value", s.value);
    f.Field("fillRect", &Slider::fillRect).Field("wholeNumbers", &Slider::wholeNumbers);
    f.Field("onValueChanged", &Slider::onValueChanged);
}

void Slider::SetMinValue(float v) {
    min_ = v;
    SetValue(value_);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    SetValue(value_);
}

void Slider::SetValue(float v) {
    // Ordering the ends first lets a reversed range work, as std::clamp needs lo <= hi.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    float clamped = std::clamp(v, lo, hi);
    if (wholeNumbers) clamped = std::round(clamped);
    bool changed = clamped != value_;
    value_ = clamped;
    UpdateFill();
    // Raised last, so listeners read the new value and fill.
    if (changed) onValueChanged.Invoke();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (max_ == min_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::UpdateFill() {
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {normalizedValue(), 1};
        fill->sizeDelta = {0, 0};
        fill->anchoredPosition = {0, 0};
    }
}

}  // namespace engine
