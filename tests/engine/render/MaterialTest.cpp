// Materials as independent values with named properties and a batching key.
#include "engine/render/Material.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Material, ChangingACopyLeavesTheOriginal) {
    Material original("FlowLight");
    original.SetColour({0.2f, 0.4f, 0.6f, 1.0f});
    original.SetFloat("_Speed", 2.0f);
    Material copy = original;
    // The changes cover each kind of state: an existing colour and float, a new float, the shader
    // and the blend mode. Shared storage behind any of them would show in the original below.
    copy.SetColour({1.0f, 0.0f, 0.0f, 1.0f});
    copy.SetFloat("_Speed", 5.0f);
    copy.SetFloat("_Width", 0.3f);
    copy.SetShader("Lit");
    copy.SetBlend(BlendMode::Additive);

    EXPECT_EQ(original.ShaderName(), "FlowLight");
    EXPECT_EQ(original.Colour(), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_FLOAT_EQ(original.GetFloat("_Speed"), 2.0f);
    EXPECT_FALSE(original.HasFloat("_Width"));
    EXPECT_EQ(original.Blend(), BlendMode::Opaque);
    EXPECT_NE(original.DrawKey(), copy.DrawKey());
    EXPECT_FLOAT_EQ(copy.GetFloat("_Speed"), 5.0f);
}

TEST(Material, PropertiesByNameAndKind) {
    Material m("Lit");
    EXPECT_EQ(m.Colour(), glm::vec4(1.0f));
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing", 7.0f), 7.0f);
    EXPECT_EQ(m.GetColour("_Missing", glm::vec4(0.5f)), glm::vec4(0.5f));
    m.SetColour("_Tint", {0.1f, 0.2f, 0.3f, 0.4f});
    m.SetFloat("_Glow", 0.25f);
    // A name is looked up together with its kind. _Tint was set as a colour, so asking for it as a
    // float finds nothing and gives the caller's fallback of -1.
    EXPECT_TRUE(m.HasColour("_Tint"));
    EXPECT_FALSE(m.HasFloat("_Tint"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Tint", -1.0f), -1.0f);
    // Setting a name again replaces its value in place; a second entry would make the count below
    // 4.
    m.SetFloat("_Glow", 0.75f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Glow"), 0.75f);
    EXPECT_EQ(m.Properties().size(), 3u);  // the main colour, _Tint, _Glow
    m.SetFloat("", 1.0f);
    EXPECT_EQ(m.Properties().size(), 3u);
}

TEST(Material, DrawKeyFollowsContent) {
    Material a("Lit");
    Material b("Lit");
    a.SetColour({0.3f, 0.3f, 0.3f, 1.0f});
    b.SetColour({0.3f, 0.3f, 0.3f, 1.0f});
    // Two materials built separately but alike must give the same key, since the renderer's
    // batching relies on content and not on which object was passed.
    EXPECT_EQ(a.DrawKey(), b.DrawKey());
    const std::uint64_t before = a.DrawKey();
    a.SetTexture(3);
    EXPECT_NE(a.DrawKey(), before);
    // The key depends on the present state, not on how it was reached: texture 0, then 3, then 0
    // again must return to the first key.
    a.SetTexture(0);
    EXPECT_EQ(a.DrawKey(), before);
}

}  // namespace
}  // namespace engine
