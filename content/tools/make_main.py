#!/usr/bin/env python3
"""Writes the main scene (content/scenes/main.json): the long-lived controllers,
the interface holder and the scene fader with all eight fader looks.

The fader in use is the one `androidFader` of the SceneFaderContoller names
(the black screen with its loading text); the other seven are built, inactive,
so a designer can switch by pointing androidFader at another one.
Run it after changing the scene: python3 content/tools/make_main.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_paths  # noqa: E402
import crate_content  # noqa: E402
import make_dishes  # noqa: E402
import make_levels  # noqa: E402
import restaurant_content  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = content_paths.out("scenes", "main.json")

STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}


def rect(**kw):
    values = dict(STRETCH)
    values.update(kw)
    return {"type": "RectTransform", "values": values}


def image(color, sprite="", **kw):
    values = {"sprite": sprite, "color": color, "raycastTarget": False}
    values.update(kw)
    return {"type": "Image", "values": values}


def text(t, size, color=(1, 1, 1, 1), alignment=4):
    return {"type": "Text", "values": {"text": t, "fontSize": size, "color": list(color), "alignment": alignment,
                                       "fontStyle": 1, "raycastTarget": False}}


def group(alpha=1.0):
    return {"type": "CanvasGroup", "values": {"alpha": alpha, "blocksRaycasts": False}}


def node(oid, name, components=(), children=(), active=True, scale=None):
    o = {"id": oid, "name": name, "components": list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    if scale is not None:
        o["scale"] = scale
    return o


def loading(prefix):
    return node(f"{prefix}Loading", "Loading", [rect(anchorMin=[0, 0], anchorMax=[1, 0], sizeDelta=[0, 160],
                                                     anchoredPosition=[0, 260]), group()],
                [node(f"{prefix}LoadingText", "LoadingText", [rect(), text("Loading", 64)])])


COVER = [0.98, 0.62, 0.25, 1]   # the warm orange of the game's panels
CREAM = [1.0, 0.93, 0.8, 1]
DARK = [0.13, 0.11, 0.16, 1]


def black_fader():
    return node("blackFader", "BlackScreenFader", [
        rect(),
        {"type": "FaderBlackScreenAnimation", "values": {
            "fadeTime": 0.5, "fadeEase": 6, "fadeImage": "#blackImage", "loadingTextCanvas": "#blackLoading",
            "loadingText": "#blackLoadingText", "loadingTextStr": "Loading", "dotsSpeed": 1}},
    ], [node("blackImage", "Cover", [rect(), image(DARK)]), loading("black")])


def circle_fader():
    items, children = [], []
    for i, (size, color) in enumerate([(2600, COVER), (1900, CREAM), (1200, [1, 0.8, 0.35, 1])]):
        oid = f"circle{i}"
        children.append(node(oid, f"Circle{i}", [rect(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], sizeDelta=[size, size]),
                                                  image(color, "ui:round")], scale=[0, 0, 0]))
        items.append({"image": f"#{oid}", "showScaleSize": 1.0, "hideScaleSize": 0.0, "showScaleDuration": 0.5 + 0.1 * i,
                      "hideScaleDuration": 0.45, "showFadeDuration": 0.3, "hideFadeDuration": 0.45,
                      "showFadeOut": False, "scaleEase": 26, "fadeEase": 6})
    children.append(node("circleLogo", "Logo", [rect(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], sizeDelta=[320, 320]),
                                                image([1, 1, 1, 1], "ui:star")]))
    return node("circleFader", "CircleFader", [rect(), {"type": "FaderCircleAnimation", "values": {
        "animationItems": items, "logo": "#circleLogo"}}], children, active=False)


def logos_fader():
    children = [node("logosBg", "Background", [rect(), image(COVER)])]
    items = []
    for i in range(3):
        oid = f"logo{i}"
        children.append(node(oid, f"Logo{i}", [rect(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], sizeDelta=[240, 240],
                                                    anchoredPosition=[(i - 1) * 300, 0]), image(CREAM, "ui:star")]))
        items.append(f"#{oid}")
    return node("logosFader", "LogosFader", [rect(), {"type": "FaderLogosScaleAnimation", "values": {
        "items": items, "itemAppearTime": 0.4, "itemHideTime": 0.3, "itemAnimationDelay": 0.1,
        "itemAnimationEase": 9}}], children, active=False)


def cloud_fader():
    children = [node("cloudBg", "Background", [rect(), image([0.55, 0.78, 1.0, 1])])]
    left, right = [], []
    for i in range(4):
        y = -700 + i * 460
        for side, start, bucket in (("L", -1200, left), ("R", 1200, right)):
            oid = f"cloud{side}{i}"
            children.append(node(oid, f"Cloud{side}{i}", [rect(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5],
                                                               sizeDelta=[1300, 700], anchoredPosition=[start, y]),
                                                          image([1, 1, 1, 1], "ui:round")]))
            bucket.append(f"#{oid}")
    children.append(loading("cloud"))
    return node("cloudFader", "CloudFader", [rect(), {"type": "FaderCloudAnimation", "values": {
        "minMaxMoveTime": [0.5, 0.9], "leftParts": left, "rightParts": right, "bgImage": "#cloudBg",
        "loadingText": "#cloudLoading"}}], children, active=False)


def square_fader(kind, prefix):
    layout = {"childControlWidth": True, "childControlHeight": True, "childForceExpandWidth": True,
              "childForceExpandHeight": True, "spacing": 0}
    children = [
        node(f"{prefix}Parts", "Parts", [rect(), {"type": "VerticalLayoutGroup", "values": layout}]),
        node(f"{prefix}Row", "RowTemplate", [rect(), {"type": "HorizontalLayoutGroup", "values": layout}],
             active=False),
        node(f"{prefix}A", "SquareA", [rect(), image(COVER)], active=False),
        node(f"{prefix}B", "SquareB", [rect(), image([0.93, 0.5, 0.2, 1])], active=False),
        loading(prefix),
    ]
    return node(f"{prefix}Fader", f"{kind}Fader", [rect(), {"type": kind, "values": {
        "horizontalPartTemplates": [f"#{prefix}A", f"#{prefix}B"], "verticalPartTemplate": f"#{prefix}Row",
        "partParrent": f"#{prefix}Parts", "partsPerIterationCoef": 0.5, "partCountCoef": 90,
        "loadingText": f"#{prefix}Loading"}}], children, active=False)


def wave_fader():
    layout = {"childControlWidth": True, "childControlHeight": True, "childForceExpandWidth": True,
              "childForceExpandHeight": True, "spacing": 0}
    children = [
        node("waveBands", "Bands", [rect(), {"type": "VerticalLayoutGroup", "values": layout}]),
        node("waveA", "BandA", [rect(), image(COVER, type=2, fillMethod=0, fillAmount=0)], active=False),
        node("waveB", "BandB", [rect(), image(CREAM, type=2, fillMethod=0, fillAmount=0)], active=False),
        loading("wave"),
    ]
    return node("waveFader", "WaveFader", [rect(), {"type": "FaderWaveAnimation", "values": {
        "waveTemplates": ["#waveA", "#waveB"], "waveParrent": "#waveBands", "animationTime": 0.6, "waveCount": 8,
        "loadingText": "#waveLoading"}}], children, active=False)


def up_down_fader():
    half = {"anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [0, 1920]}
    children = [
        node("panelUp", "Up", [rect(**half, anchoredPosition=[0, 1920]), image(COVER)]),
        node("panelDown", "Down", [rect(**half, anchoredPosition=[0, 0]), image(COVER)]),
    ]
    return node("upDownFader", "UpToDownFader", [rect(), {"type": "FaderUpToDownAnimation", "values": {
        "upImage": "#panelUp", "downImage": "#panelDown", "animationTime": 0.8}}], children, active=False)


def effects():
    e = lambda name: f"prefab:prefabs/effects/{name}.json"
    return {
        "mergePuffVfx": e("merge_puff"), "handOverResourceVfx": e("hand_over"), "spawnCrateVfx": e("spawn_crate"),
        "buildingProcessVfx": e("building_process"), "resourceSpawnVf": e("resource_spawn"),
        "gardenGrouthVfx": e("garden_growth"), "goldCoins": e("gold_coins"), "levelUpVfx": e("level_up"),
        "xpOrbVfx": e("xp_orb"), "sageUnlockedVfx": e("stage_unlocked"), "coin": e("coin"),
        "baseBuildVfx": e("base_build"), "sparks": e("sparks"), "CoinGlowVfx": e("coin_glow"),
        "StarsExplosion": e("stars_explosion"),
        "emodjiArray": [e("emoji_yum"), e("emoji_love"), e("emoji_happy")], "angryEmodji": e("emoji_angry"),
    }


def coin_counter():
    """The coin counter at the top of the screen: a pill with the coin and the
    balance. It and the XP bar keep to the top tenth of the screen, so the cook
    and the back row's order bubbles show below them."""
    return node("coinCounter", "CoinCounter", [
        rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], sizeDelta=[340, 88], anchoredPosition=[0, -58]),
        image([0.2, 0.16, 0.24, 0.78], "ui:rounded", type=1),
        {"type": "CoinUi", "values": {"coinsText": "#coinText"}},
    ], [
        node("coinIcon", "CoinIcon", [rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], sizeDelta=[80, 80],
                                           anchoredPosition=[54, 0]), image([1, 1, 1, 1], "ui:coin")]),
        node("coinText", "CoinText", [rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-112, 0],
                                           anchoredPosition=[48, 0]), text("150", 54, alignment=3)]),
    ])


def save_notice():
    """A line across the top, hidden while saving works: the player is told when progress is not kept."""
    return node("saveNotice", "SaveNotice", [
        rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], sizeDelta=[1000, 50], anchoredPosition=[0, -28]),
        {"type": "CanvasGroup", "values": {"alpha": 0, "blocksRaycasts": False}},
        image([0.7, 0.12, 0.12, 0.9], "ui:rounded", type=1),
        {"type": "SaveNoticeUI", "values": {"group": "#saveNotice", "label": "#saveNoticeText"}},
    ], [
        node("saveNoticeText", "Text", [rect(sizeDelta=[-40, 0]), text("", 30)]),
    ])


VIOLET = [0.55, 0.4, 1, 1]


def xp_bar():
    """The XP bar under the coin counter: the level in a round badge at its left
    end, the fill and the "7 / 15" count on a dark track."""
    track = node("xpTrack", "Track", [
        rect(anchorMin=[0, 0.5], anchorMax=[1, 0.5], sizeDelta=[-44, 54], anchoredPosition=[22, 0]),
        image([0.2, 0.16, 0.24, 0.78], "ui:rounded", type=1),
    ], [
        node("xpFill", "Fill", [rect(sizeDelta=[-68, -20], anchoredPosition=[24, 0]),
                                image(VIOLET, type=2, fillMethod=0, fillAmount=0)]),
        node("xpCountText", "XpText", [rect(sizeDelta=[-58, 0], anchoredPosition=[29, 0]), text("0 / 10", 36)]),
    ])
    badge = node("xpBadge", "LevelBadge", [
        rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], sizeDelta=[86, 86], anchoredPosition=[43, 0]),
        image([0.42, 0.28, 0.9, 1], "ui:round"),
    ], [node("xpLevelText", "LevelText", [rect(), text("1", 46)])])
    return node("xpBar", "XpBar", [
        rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], sizeDelta=[480, 80], anchoredPosition=[60, -148]),
        {"type": "XpBarUiScreenSpace", "values": {"bar": "#xpFill", "levelText": "#xpLevelText",
                                                  "xpText": "#xpCountText"}},
    ], [track, badge])


def xp_target():
    """Where XP orbs fly: kept in the world under the XP bar's track, close in
    front of whichever level camera is showing."""
    o = node("xpTarget", "TargetForXp", [{"type": "XpTargetFollower", "values": {
        "target": "#xpTrack", "distanceFromCamera": 10}}])
    o["tag"] = "TargetForXp"
    return o


def confetti_side(oid, name, x, tilt):
    """A cone of paper bits shooting up and inwards from one side of the view."""
    colors = {"keys": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 0.8, "color": [1, 1, 1, 1]},
                       {"time": 1, "color": [1, 1, 1, 0]}]}
    o = node(oid, name, [{"type": "ParticleSystem", "values": {
        "duration": 1.5, "looping": False, "playOnAwake": False, "startLifetime": [1.6, 2.4],
        "startSpeed": [7, 11], "startSize": [0.18, 0.3], "startColor": [1, 0.55, 0.3, 1],
        "colorOverLifetime": colors, "rotationSpeed": [-400, 400], "gravity": 0.45, "drag": 0.6,
        "emissionRate": 0, "bursts": [{"time": 0, "count": 60}, {"time": 0.25, "count": 40}],
        "shape": "cone", "coneAngle": 20, "shapeRadius": 0.2, "simulationSpace": "world",
        "texture": "ui:star", "stopAction": "none"}}])
    o["position"] = [x, -4.5, 0]
    o["euler"] = [-70, 0, tilt]
    return o


def main_scene():
    controllers = [
        node("game", "GameC", [{"type": "GameC", "values": {"questsController": "#quests",
                                                           "levelController": "#experience"}}]),
        node("levels", "LevelsController", [{"type": "SceneLevelsProvider", "values": {"activateNewScene": True}},
                                            {"type": "LevelsController", "values": {"levelOffset": 0}}]),
        # One save window a second: a merge streak costs two writes, not twenty.
        node("save", "SaveLoadSystem", [{"type": "SaveLoadSystem", "values": {"saveDelay": 1.0}}]),
        node("quests", "QuestsController", [{"type": "QuestsController"}]),
        node("experience", "LevelController", [{"type": "LevelController", "values": {
            "levelLandMarkCoeficient": 6, "ExpMod": 10, "ExMod2": 5}}]),
        node("pools", "Pools", [{"type": "PoolManager"}, {"type": "PoolGenerator", "values": {"pools": [
            {"name": "flying_coin", "template": "prefab:prefabs/flying_coin.json", "count": 12}]
            + make_dishes.pool_entries(make_levels.MAX_DISHES_PER_STAGE + 1)}}]),
        # Every dish template, for crates, merges and the restore of saved dishes.
        node("dishCatalogue", "DishCatalogue", [make_dishes.catalogue_component()]),
        # Flying coins: three per payout, scattered, then pulled into the counter.
        node("coins", "CoinsAnimator", [{"type": "CoinsAnimator", "values": {
            "target": "#coinIcon", "coinTemplate": "prefab:prefabs/flying_coin.json", "radius": 120,
            "delayTime": 0.1, "popUpTime": 0.35, "moveDelay": 0.1, "popupEase": 26, "moveEase": 4,
            "moveSpeed": 1800, "count": 3}}]),
        node("input", "Input", [{"type": "InputSystem", "values": {"isMultitouchEnabled": True}},
                                {"type": "SwipeSystem"}]),
        node("effects", "Effects", [{"type": "ParticlesController", "values": effects()},
                                    {"type": "EffectsShowcase", "values": {}}]),
    ]
    ui = node("ui", "UI", [{"type": "Canvas", "values": {"renderMode": 0, "sortingOrder": 0}}, rect(),
                           {"type": "MenuUI", "values": dict({"uiHolder": "#ui", "confettiPanel": "#confetti"},
                                                             **crate_content.menu_ui_values())}],
              [coin_counter(), xp_bar()] + crate_content.hud_nodes() + restaurant_content.hud_nodes() + [save_notice()])
    confetti = node("confetti", "Confetti", [{"type": "ConfettiPanel", "values": {
        "leftConfetti": "#confettiLeft", "rightConfetti": "#confettiRight"}}],
        [confetti_side("confettiLeft", "Left", -3.2, -35), confetti_side("confettiRight", "Right", 3.2, 35)])
    fader = node("fader", "SceneFader", [
        {"type": "Canvas", "values": {"renderMode": 0, "sortingOrder": 100}}, rect(),
        {"type": "CanvasGroup", "values": {"alpha": 1, "blocksRaycasts": True}},
        {"type": "SceneFaderContoller", "values": {"androidFader": "#blackFader", "iosFader": "#blackFader"}},
    ], [black_fader(), circle_fader(), logos_fader(), cloud_fader(),
        square_fader("FaderRandomSquareAnimation", "rsq"), square_fader("FaderWaveSquareAnimation", "wsq"),
        wave_fader(), up_down_fader()])
    return {"name": "Main", "objects": controllers + [ui, xp_target(), confetti, fader]}


def flying_coin():
    """The screen coin of a payout, pooled: a coin picture with its "+amount" label."""
    label = node("label", "Label", [rect(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], sizeDelta=[260, 56],
                                         anchoredPosition=[0, 64]), text("", 40)])
    root = node("root", "FlyingCoin", [
        rect(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], sizeDelta=[84, 84]), image([1, 1, 1, 1], "ui:coin"),
        {"type": "FlyingCoin"}, {"type": "SetTextCoin", "values": {"textCoin": "#label"}}], [label])
    return {"name": "flying_coin", "objects": [root]}


def write(path, scene):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.relpath(path))


def main():
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    write(OUT, main_scene())
    write(content_paths.out("prefabs", "flying_coin.json"), flying_coin())


if __name__ == "__main__":
    main()
