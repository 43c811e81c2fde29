#!/usr/bin/env python3
"""Writes the prefab OptionsPanel: the settings panel's second page with the music and effect sliders, the
full-screen and screen-shake switches and one row per rebindable key (component SettingsPanel).

    python3 assets/scenes/build_options_panel.py <repo root>

The main menu places one instance (inactive) and opens it from the settings panel's "Options" button."""
from levelkit import ROOT, write  # noqa: F401

BROWN = [0.42, 0.26, 0.14, 1]
# Above everything else on the menu (the settings panel, the intro story).
LAYER, BASE = "Dialog", 30


def ui_sprite(name, order, scale=(1, 1), color=None):
    c = {"type": "SpriteObserver", "collectionName": "UICollection", "spriteName": name, "sortingName": LAYER,
         "sortingOrder": BASE + order, "spriteScaleRatio": [scale[0], scale[1], 1]}
    if color:
        c["color"] = color
    return c


def text(name, pos, words, anchor="MiddleCenter", size=0.8, font="TextFont", order=4, color=BROWN):
    return {"name": name, "position": pos, "components": [
        {"type": "TextMeshObserver", "collectionName": "FontCollection", "fontName": font, "text": words,
         "sortingName": LAYER, "sortingOrder": BASE + order, "color": color, "spriteScaleRatio": [size, size, 1],
         "anchor": anchor, "maxChars": 64}]}


def slider(name, y, method):
    width = 3.4
    # The white sprite is 0.125 units square: scale 8 per unit.
    return {"name": name, "position": [-2.2, y], "components": [
        {"type": "UIItem", "size": [width + 0.5, 0.8]},
        {"type": "SettingSlider", "width": width, "fill": "./Fill", "knob": "./Knob",
         "sendMessageTarget": "../..", "SendMessageOnChangeMethodName": method}],
        "children": [
            {"name": "Track", "components": [ui_sprite("white", 2, (width * 8, 2.2), [0.55, 0.42, 0.3, 1])]},
            {"name": "Fill", "components": [ui_sprite("white", 3, (width * 8, 2.2), [0.95, 0.62, 0.18, 1])]},
            {"name": "Knob", "components": [ui_sprite("white", 4, (2.4, 4.8), [0.42, 0.26, 0.14, 1])]}]}


def switch(name, y, method):
    return {"name": name, "position": [-2.2, y], "components": [
        {"type": "UIItem", "size": [1.6, 0.8]},
        {"type": "ToggleButton", "onStateGO": "./On", "offStateGO": "./Off", "sendMessageTarget": "../..",
         "SendMessageOnToggleMethodName": method}],
        "children": [
            {"name": "On", "components": [ui_sprite("toggle_on", 3, (0.8, 0.8))]},
            {"name": "Off", "active": False, "components": [ui_sprite("toggle_off", 3, (0.8, 0.8))]}]}


ACTIONS = [("left", "Roll left"), ("right", "Roll right"), ("up", "Up"), ("down", "Down"),
           ("a", "Jump (A)"), ("b", "Cancel (B)"), ("back", "Back")]
ROW_TOP, ROW_STEP = 2.2, 0.72


def key_row(i, action, label):
    y = round(ROW_TOP - ROW_STEP * i, 2)
    return [
        text("Label" + str(i), [0.2, y], label, anchor="MiddleLeft"),
        {"name": "Key" + str(i), "position": [4.15, y], "components": [
            ui_sprite("white", 2, (21, 5), [1, 0.96, 0.85, 1]),
            {"type": "UIItem", "sendMessageTarget": ".", "SendMessageOnClickMethodName": "Click", "size": [2.6, 0.66]},
            {"type": "KeyBindingRow", "action": action, "keyText": "./Text"}],
            "children": [text("Text", [0, 0], "", size=0.7, order=5)]},
    ]


rows = []
for i, (action, label) in enumerate(ACTIONS):
    rows += key_row(i, action, label)

panel = {
    "name": "OptionsPanel", "active": False,
    "components": [{"type": "SettingsPanel", "music": "./Page/Music", "effects": "./Page/Effects",
                    "fullScreen": "./Page/FullScreen", "screenShake": "./Page/ScreenShake",
                    "rows": ["./Page/Key%d" % i for i in range(len(ACTIONS))], "status": "./Page/Status"}],
    "children": [
        # Covers every landscape shape and takes the taps meant for the menu under the page.
        {"name": "Dim", "components": [ui_sprite("white", 0, (400, 200), [0, 0, 0, 0.35]),
                                       {"type": "UIItem", "size": [60, 30]}]},
        # Shrunk to leave the menu showing around it on every shape.
        {"name": "Page", "components": [{"type": "ViewFit", "mode": "contain", "designSize": [13.6, 10.4],
                                         "margin": [0.9, 0.3]}], "children": [
            {"name": "Panel", "position": [0, -0.25], "components": [ui_sprite("panel_settings", 1, (1.55, 1.42))]},
            {"name": "Title", "position": [0, 3.55], "components": [ui_sprite("title_settings", 3, (0.75, 0.75))]},
            text("MusicLabel", [-5.6, 2.0], "Music", anchor="MiddleLeft"),
            slider("Music", 2.0, "OnMusicChanged"),
            text("EffectsLabel", [-5.6, 1.0], "Effects", anchor="MiddleLeft"),
            slider("Effects", 1.0, "OnEffectsChanged"),
            text("FullScreenLabel", [-5.6, 0.0], "Full screen", anchor="MiddleLeft"),
            switch("FullScreen", 0.0, "toggleFullScreen"),
            text("ScreenShakeLabel", [-5.6, -1.0], "Screen shake", anchor="MiddleLeft"),
            switch("ScreenShake", -1.0, "toggleScreenShake"),
            *rows,
            {"name": "ResetKeys", "position": [2.9, -2.95], "components": [
                ui_sprite("btn_wide_orange", 2, (0.75, 0.6)),
                {"type": "UIItem", "sendMessageTarget": "../..", "SendMessageOnClickMethodName": "ResetKeys",
                 "size": [3.0, 0.85]}],
             "children": [text("Text", [0, 0.02], "Reset keys", size=0.75, order=5, color=[1, 1, 1, 1])]},
            text("Status", [0, -3.7], "", size=0.7),
            {"name": "Close", "position": [5.75, 3.95], "components": [
                ui_sprite("btn_close", 5, (0.8, 0.8)),
                {"type": "UIItem", "sendMessageTarget": "../..", "SendMessageOnClickMethodName": "Close",
                 "size": [1.2, 1.2]}]},
        ]},
    ],
}

write("assets/prefabs/OptionsPanel.json", panel)
