// The browser build names keys by their place on the keyboard and has no SDL key names of its own: its
// table must agree with the desktop's SDL, or a binding saved in one build means another key in the other.
#include "platform/input/browser_keys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/input/input.h"
#include "platform/input/key_bindings.h"

using engine::BrowserKeys;
using engine::KeyBindings;

TEST(BrowserKeys, NamesAndCodesAreTheDesktopsOwn) {
    std::set<std::string> codes, names;
    std::set<std::int32_t> keys;
    for (const engine::BrowserKey& k : BrowserKeys()) {
        EXPECT_STREQ(SDL_GetKeyName(k.key), k.name) << k.code;
        EXPECT_EQ(SDL_GetKeyFromName(k.name), k.key) << k.code;
        EXPECT_TRUE(codes.insert(k.code).second) << "two rows for " << k.code;
        EXPECT_TRUE(keys.insert(k.key).second) << "two codes for " << k.name;
        EXPECT_EQ(engine::FindBrowserKey(k.key), &k);
        EXPECT_EQ(engine::FindBrowserKeyNamed(k.name), &k);
    }
    EXPECT_EQ(engine::KeyOfBrowserCode("NoSuchKey"), SDLK_UNKNOWN);
    EXPECT_EQ(engine::FindBrowserKeyNamed(""), nullptr);
}

TEST(BrowserKeys, EveryDefaultBindingAndTheBackKeysExistInTheBrowser) {
    for (engine::KeyAction a : KeyBindings::kActions)
        for (std::int32_t key : KeyBindings::DefaultKeys(a))
            EXPECT_NE(engine::FindBrowserKey(key), nullptr)
                << SDL_GetKeyName(key) << " of " << KeyBindings::Id(a);
    EXPECT_EQ(KeyBindings::BitFor(engine::KeyOfBrowserCode("Escape")), engine::kBack);
    EXPECT_EQ(KeyBindings::BitFor(engine::KeyOfBrowserCode("BrowserBack")), engine::kBack);
}
