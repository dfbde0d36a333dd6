#!/usr/bin/env python3
"""Writes the content of the playground's rollercoaster and garden: their prefabs, sprites and
animations. The rollercoaster's track is one path: the rails are drawn along it and the car's
ride animation follows it, so the two cannot drift apart. Run from the repository root after
changing the layout; the files it writes are committed."""

import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def write(folder, name, data):
    with open(os.path.join(ROOT, folder, name + ".json"), "w", encoding="utf-8") as f:
        f.write(json.dumps(data, indent=1, ensure_ascii=False) + "\n")


def r(v, n=3):
    return round(v, n)


def sprite(name, layer, order, **extra):
    c = {"type": "SpriteRenderer", "sprite": name, "sortingLayerName": layer, "sortingOrder": order}
    c.update(extra)
    return c


def obj(id_, name=None, pos=None, comps=None, children=None, **keys):
    o = {"id": id_}
    if name:
        o["name"] = name
    o.update(keys)
    if pos is not None:
        o["position"] = [r(p) for p in pos]
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def rect(anchor, at, size):
    return {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor,
            "anchoredPosition": at, "sizeDelta": size}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def decor():
    """A prop that answers a tap with a bounce and a sound."""
    return [{"type": "BoxCollider", "size": [1.3, 1.3]}, {"type": "DecorObject", "tapSound": "pop"}]


def sparkles(id_, name, order, count=24):
    return obj(id_, name, comps=[{
        "type": "ParticleEffect", "sprite": "shape:polygon;n=5;inner=0.45;fill=#ffd700",
        "colors": [[1, 1, 1]], "gravity": [0, -2], "spin": [-90, 90], "speed": [3, 6],
        "size": [0.4, 0.7], "radius": 1.2, "bursts": [{"time": 0, "count": count}],
        "sortingLayerName": "Drag_Layer", "sortingOrder": order}])


def confetti(id_, name, order, at):
    return obj(id_, name, pos=at, comps=[{
        "type": "ParticleEffect", "radius": 4, "speed": [3, 8], "size": [0.15, 0.3],
        "bursts": [{"time": 0, "count": 160}], "sortingLayerName": "Drag_Layer",
        "sortingOrder": order}])


def starting_pop(prefix, controller_id, controller, board, button):
    """The start pop-up the classroom's games have: a dimmed screen, a board with the words, a
    start button bound to the mini-game's own StartGame."""
    return obj(prefix + "startingPop", "StartingPop", scale=0, comps=[stretch()], children=[
        obj(prefix + "startingPopDim", "Dim", comps=[
            stretch(), {"type": "Image", "color": [0.05, 0.15, 0.3, 0.45]}]),
        obj(prefix + "startingPopBoard", "Board", comps=[
            rect([0.5, 0.5], [0, 70], [1180, 560]),
            {"type": "Image", "sprite": board, "imageType": 1}], children=[
            obj(prefix + "startingPopText", "TextImage", comps=[
                rect([0.5, 0.5], [0, 10], [1000, 300]),
                {"type": "Image", "raycastTarget": False}]),
            obj(prefix + "startingPopBadge", "Badge", comps=[
                rect([0.5, 1], [0, 0], [220, 220]),
                {"type": "Image", "sprite": "emoji:🎢", "raycastTarget": False,
                 "preserveAspect": True}])]),
        obj(prefix + "startButton", "StartButton", comps=[
            rect([0.5, 0.5], [0, -270], [420, 170]),
            {"type": "Image", "sprite": button, "imageType": 1},
            {"type": "Button", "interactable": False, "onClick": [
                {"target": controller_id, "component": controller, "method": "StartGame"}]}],
            children=[obj(prefix + "startLabel", "Label", comps=[
                rect([0.5, 0.5], [0, 0], [380, 150]),
                {"type": "Image", "sprite": "coaster_start_label", "raycastTarget": False,
                 "preserveAspect": True}])])])


# ---- the rollercoaster ----------------------------------------------------------------------

COLOURS = [("#ff5252", "#c62828"), ("#448aff", "#1565c0"), ("#66d36e", "#2e7d32"),
           ("#ffd54f", "#f9a825")]
RIDERS = [("Mia", "👧"), ("Leo", "👦"), ("Ava", "👩‍🦰"), ("Sam", "🧒")]
RIDER_X = [1.0, 3.2, 5.4, 7.6]
GROUND_Y = -3.55
RIDER_SCALE = 0.65
CAR_LIFT = 0.5  # the car's middle above the rail


def catmull(points, step):
    out = []
    for i in range(len(points) - 1):
        p0 = points[max(i - 1, 0)]
        p1, p2 = points[i], points[i + 1]
        p3 = points[min(i + 2, len(points) - 1)]
        length = math.dist(p1, p2)
        n = max(5, int(length / step))
        for k in range(n):
            t = k / n
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[j] + (-p0[j] + p2[j]) * t +
                                    (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2 +
                                    (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3)
                             for j in range(2)))
    return out


def track_path():
    """The rail's centre line: the station, a lift hill and its drop, a loop, a camel hump, and
    the run out of view."""
    lift = catmull([(-8.6, -1.9), (-5.8, -1.9), (-4.6, 0.4), (-3.3, 2.9), (-2.4, 2.7),
                    (-1.3, -0.6), (0.0, -1.9), (1.6, -1.9)], 0.25)
    cx, cy, rad = 1.6, 0.05, 1.95
    loop = []
    for k in range(40):
        a = -math.pi / 2 + 2 * math.pi * k / 40
        loop.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    out = catmull([(1.6, -1.9), (3.4, -1.9), (4.8, 0.6), (5.8, 1.3), (6.8, 0.6), (8.0, -1.3),
                   (9.6, -1.7), (12.5, -1.7)], 0.25)
    out.append((12.5, -1.7))
    return lift + loop + out


def ride_clip(path):
    """Car keys along the path: slow up the lift hill, fast down the drop, every point with the
    car turned along the rail; the ride ends (RideEnd) once the car is out of view."""
    peak = max(range(len(path) // 3), key=lambda i: path[i][1])
    top = path[peak][1]
    t = 0.0
    xs, ys, zs = [], [], []
    angle_prev = None
    turn = 0.0
    for i, p in enumerate(path):
        q = path[min(i + 1, len(path) - 1)] if i + 1 < len(path) else p
        back = path[max(i - 1, 0)]
        dx, dy = q[0] - back[0], q[1] - back[1]
        angle = math.degrees(math.atan2(dy, dx))
        if angle_prev is not None:
            d = angle - angle_prev
            while d > 180:
                d -= 360
            while d < -180:
                d += 360
            turn += d
        else:
            turn = angle
        angle_prev = angle
        nx, ny = -dy, dx
        norm = math.hypot(nx, ny) or 1
        cx, cy = p[0] + nx / norm * CAR_LIFT, p[1] + ny / norm * CAR_LIFT
        if i > 0:
            seg = math.dist(path[i - 1], p)
            if p[0] < -5.9 and i < peak:
                speed = 2.6  # leaving the station
            elif i <= peak:
                speed = 1.9  # the lift hill clanks up
            else:
                speed = min(8.5, math.sqrt(2.2 ** 2 + 2 * 7.5 * max(0.0, top - p[1])))
            t += seg / speed
        xs.append([r(t), r(cx)])
        ys.append([r(t), r(cy)])
        zs.append([r(t), r(turn)])
    end = r(t)
    return {
        "loop": False, "length": end,
        "tracks": [
            {"path": "", "property": "position.x", "keys": xs},
            {"path": "", "property": "position.y", "keys": ys},
            {"path": "", "property": "rotation.z", "keys": zs}],
        "events": [{"time": end, "call": "RideEnd"}]}


def coaster():
    path = track_path()
    # Where the car waits: on the station's rail, the path's first point lifted.
    start_i = next(i for i, p in enumerate(path) if p[0] >= -6.6)
    clip = ride_clip(path[start_i:])
    write("animations", "coaster_ride", clip)
    start = (clip["tracks"][0]["keys"][0][1], clip["tracks"][1]["keys"][0][1])
    start_turn = clip["tracks"][2]["keys"][0][1]

    sprites = {
        "coaster_sky": "shape:rect;w=2600;h=1000;fill=#6ec6ff;grad=#e1f5fe",
        "coaster_grass": "shape:rect;w=2600;h=260;fill=#8bd45e;grad=#4caf50",
        "coaster_hill": "shape:ellipse;w=900;h=420;fill=#a5d66f;grad=#7cb342",
        "coaster_post": {"source": "shape:rect;w=16;h=100;fill=#8d6e63", "pivot": [0.5, 0]},
        "coaster_station": "shape:roundrect;w=300;h=44;r=14;fill=#ffb74d;grad=#f57c00;outline=#ffffff;ow=5",
        "coaster_station_roof": "shape:polygon;w=320;h=90;pts=0,0,1,0,0.5,1;fill=#ff7043;outline=#ffffff;ow=5",
        "coaster_wheel": "shape:circle;d=34;fill=#424242;outline=#bdbdbd;ow=6",
        "coaster_seat": "shape:roundrect;w=120;h=70;r=28;fill=#ffe0b2;grad=#ffb74d;outline=#ffffff;ow=5",
        "coaster_start_text": "text:Look at the colour of the car!\nPut the rider with the same colour in it.;size=70;color=#0d47a1;wrap=1120",
        "coaster_start_label": "text:Let's ride!;size=84;color=#ffffff;outline=#1f7a30;ow=6",
        "coaster_board": "shape:roundrect;w=1180;h=560;r=70;fill=#fffaf0;grad=#bbdefb;outline=#1e88e5;ow=14",
        "coaster_start_button": "shape:roundrect;w=420;h=170;r=85;fill=#6ee07a;grad=#2fae45;outline=#ffffff;ow=10",
        "coaster_counter": "shape:roundrect;w=330;h=130;r=65;fill=#fff8e1;outline=#ff9800;ow=10",
        "coaster_arrow": "shape:roundrect;w=200;h=200;r=100;fill=#6ee07a;grad=#2fae45;outline=#ffffff;ow=10",
        "coaster_arrow_head": "shape:polygon;w=110;h=110;n=3;rot=-90;fill=#ffffff",
        "coaster_entry": {"source": "emoji:🎢", "pixelsPerUnit": 45},
    }
    for i, (fill, dark) in enumerate(COLOURS):
        sprites["coaster_car_%d" % i] = (
            "shape:roundrect;w=230;h=72;r=30;fill=%s;grad=%s;outline=#ffffff;ow=7" % (fill, dark))
        sprites["coaster_badge_%d" % i] = (
            "shape:circle;d=74;fill=%s;grad=%s;outline=#ffffff;ow=9" % (fill, dark))
    for i, (_, face) in enumerate(RIDERS):
        sprites["coaster_rider_%d" % i] = {"source": "emoji:" + face, "pixelsPerUnit": 45}
    write("sprites", "coaster", sprites)

    scenery = [
        obj("sky", "Sky", comps=[sprite("coaster_sky", "Default_Layer", -40)]),
        obj("hill0", "Hill", pos=(-5.5, -2.6), comps=[sprite("coaster_hill", "Default_Layer", -38)]),
        obj("hill1", "Hill", pos=(5.0, -2.8), comps=[sprite("coaster_hill", "Default_Layer", -38)]),
        obj("sun", "Sun", pos=(-7.6, 3.9), comps=[sprite("emoji:☀️", "Default_Layer", -37)] + decor()),
        obj("cloud0", "Cloud", pos=(-4.6, 4.2), comps=[sprite("emoji:☁️", "Default_Layer", -37)]),
        obj("cloud1", "Cloud", pos=(3.2, 4.3), comps=[sprite("emoji:☁️", "Default_Layer", -37)]),
        obj("grass", "Grass", pos=(0, -3.75), comps=[sprite("coaster_grass", "Default_Layer", -30)]),
    ]
    # Posts from the grass up to the rail, every so often where the rail is above the ground.
    posts = []
    last_x = -99
    for (x, y) in path:
        if x - last_x < 1.05 or y < -1.0 or x > 9.5 or (-0.3 < x < 3.5 and y > -1.5):
            continue
        last_x = x
        height = y - (-2.7)
        posts.append(obj("post%d" % len(posts), "Post", pos=(x, -2.7),
                         scale=[1, r(height), 1],
                         comps=[sprite("coaster_post", "Default_Layer", -26)]))
    posts.append(obj("post%d" % len(posts), "Post", pos=(1.6, -2.7), scale=[1.6, 0.8, 1],
                     comps=[sprite("coaster_post", "Default_Layer", -26)]))
    local = [[r(x), r(y), 0] for (x, y) in path]
    track = obj("track", "Track", children=[
        obj("trackBed", "Bed", comps=[{
            "type": "LineRenderer", "positions": local, "useWorldSpace": False,
            "startWidth": 0.34, "endWidth": 0.34, "startColor": "#6d4c41", "endColor": "#6d4c41",
            "sortingLayerName": "Default_Layer", "sortingOrder": -22}]),
        obj("trackRail", "Rail", comps=[{
            "type": "LineRenderer", "positions": local, "useWorldSpace": False,
            "startWidth": 0.12, "endWidth": 0.12, "startColor": "#ff5252", "endColor": "#ff8a80",
            "sortingLayerName": "Default_Layer", "sortingOrder": -21}]),
    ] + posts)
    station = obj("station", "Station", pos=(-6.9, -2.25), children=[
        obj("stationFloor", "Floor", comps=[sprite("coaster_station", "Default_Layer", -20)]),
        obj("stationRoof", "Roof", pos=(0, 2.9), comps=[sprite("coaster_station_roof", "Default_Layer", 12)]),
        obj("stationPostL", "Post", pos=(-1.3, 0.1), scale=[1, 2.4, 1],
            comps=[sprite("coaster_post", "Default_Layer", -19)]),
        obj("stationPostR", "Post", pos=(1.3, 0.1), scale=[1, 2.4, 1],
            comps=[sprite("coaster_post", "Default_Layer", -19)]),
    ])
    car = obj("car", "0", pos=start, rotation=start_turn, comps=[
        sprite("coaster_car_0", "Default_Layer", 9),
        {"type": "BoxCollider", "size": [2.3, 1.5]},
        {"type": "Animator", "enabled": False, "clips": ["coaster_ride"]},
        {"type": "AnimationScript"}], children=[
        obj("seat", "Seat", pos=(0, 0.5), comps=[sprite("coaster_seat", "Default_Layer", 6)]),
        obj("wheels", "Wheels", children=[
            obj("wheel0", "Wheel", pos=(-0.7, -0.36), comps=[sprite("coaster_wheel", "Default_Layer", 10)]),
            obj("wheel1", "Wheel", pos=(0.7, -0.36), comps=[sprite("coaster_wheel", "Default_Layer", 10)])]),
    ])
    riders = []
    for i, (name, _) in enumerate(RIDERS):
        riders.append(obj("rider%d" % i, name, pos=(RIDER_X[i], GROUND_Y), scale=[RIDER_SCALE, RIDER_SCALE, 1],
                          comps=[sprite("coaster_rider_%d" % i, "Default_Layer", 20),
                                 {"type": "BoxCollider", "size": [2.0, 2.2]}],
                          children=[obj("badge%d" % i, str(i), pos=(0.75, -0.75),
                                        comps=[sprite("coaster_badge_%d" % i, "Default_Layer", 21)])]))
    hint = obj("carHint", "CarHint", pos=(start[0], start[1] + 2.0), active=False,
               comps=[{"type": "Animator", "clips": ["room_indicator_bounce"]}],
               children=[obj("carHintHand", "Hand", comps=[sprite("emoji:👇", "Drag_Layer", 40)])])
    canvas = obj("coasterCanvas", "Canvas", comps=[{
        "type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1,
        "sortingOrder": 20}], children=[
        starting_pop("", "coaster", "RollercoasterScript", "coaster_board", "coaster_start_button")])
    root = obj("coaster", "RollerCoasterObject", active=False, comps=[{
        "type": "RollercoasterScript",
        "startingPop": "startingPop", "startingPopTextImage": "coaster_start_text",
        "car": "car", "carSprite": ["coaster_car_%d" % i for i in range(len(COLOURS))],
        "playCount": 3, "maxRides": 3,
        "myCharacter": ["rider%d" % i for i in range(len(RIDERS))],
        "minX": -8.2, "maxX": 8.2, "minY": -3.6, "maxY": 4.2, "ground": "ground",
        "clickSound": "click", "tapSound": "pop", "coasterSound": "rumble_loop",
        "completeSound": "chime", "endSound": "fanfare",
        "completePS": "completePS", "endPS": "endPS", "indicator2": "carHint"}],
        children=scenery + [track, station, car] + riders + [
            obj("ground", "Ground", pos=(0, GROUND_Y)), hint,
            sparkles("completePS", "CompletePS", 50), confetti("endPS", "EndPS", 51, (0, 1)),
            canvas])
    write("prefabs", "RollerCoasterObject", {"prefab": "RollerCoasterObject", "root": root})

    # The room's entry: the ride itself to tap, and the room's controls the ride uses (a counter,
    # a hint and the exit arrow), which stay in the room between rides.
    entry = obj("coasterEntry", "rollerCoaster", comps=[
        sprite("coaster_entry", "Default_Layer", 10),
        {"type": "BoxCollider", "size": [2.6, 2.4]},
        {"type": "MinigameObjectScript", "tappingSound": "pop", "rideImage": "rideCounter",
         "indicatorImage": "rideHint", "arrowButton": "rideArrow"}], children=[
        obj("rideControls", "RideControls", comps=[{
            "type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1,
            "sortingOrder": 15}], children=[
            obj("rideCounter", "RideCounter", active=False, comps=[
                rect([0.5, 1], [0, -95], [330, 130]),
                {"type": "Image", "sprite": "coaster_counter", "raycastTarget": False}], children=[
                obj("rideCounterText", "Count", comps=[
                    rect([0.5, 0.5], [0, 0], [300, 120]),
                    {"type": "Text", "text": "0 / 3", "fontSize": 72, "color": "#e65100",
                     "alignment": 4}])]),
            obj("rideHint", "RideHint", active=False, comps=[
                rect([0.5, 0.5], [-720, 180], [150, 150])], children=[
                obj("rideHintHand", "Hand", comps=[
                    rect([0.5, 0.5], [0, 0], [150, 150]),
                    {"type": "Image", "sprite": "emoji:👇", "raycastTarget": False,
                     "preserveAspect": True},
                    {"type": "Animator", "clips": ["room_indicator_bounce"]}])]),
            # The arrow nudges inside its corner: the animator moves it from the corner's middle.
            obj("rideArrowCorner", "RideArrowCorner", comps=[rect([1, 1], [-150, -150], [200, 200])],
                children=[obj("rideArrow", "RideArrow", scale=0, comps=[
                    rect([0.5, 0.5], [0, 0], [200, 200]),
                    {"type": "Image", "sprite": "coaster_arrow"},
                    {"type": "Button", "interactable": False, "onClick": []},
                    {"type": "Animator", "enabled": False, "clips": ["room_arrow_nudge_right"]}],
                    children=[obj("rideArrowHead", "Head", comps=[
                        rect([0.5, 0.5], [8, 0], [110, 110]),
                        {"type": "Image", "sprite": "coaster_arrow_head",
                         "raycastTarget": False}])])])])])
    write("prefabs", "RollerCoasterEntry", {"prefab": "RollerCoasterEntry", "root": entry})


# ---- the garden -----------------------------------------------------------------------------

PATCH_X = [-1.3, 2.6, 6.5]
PATCH_Y = -2.7
FLOWERS = ["🌻", "🌷", "🌼"]
ORDER = 600  # the pop-up draws over the room


def garden_clips():
    write("animations", "garden_plant_grow", {
        "loop": False, "length": 3.6,
        "tracks": [
            {"path": "Sprout", "property": "scale", "curve": "smooth",
             "keys": [[0, 0], [0.8, 1], [1.6, 1], [2.1, 0]]},
            {"path": "Stem", "property": "scale.y", "curve": "smooth",
             "keys": [[0, 0], [0.9, 0], [2.3, 1]]},
            {"path": "Stem/Leaves", "property": "scale", "curve": "smooth",
             "keys": [[0, 0], [1.6, 0], [2.4, 1]]},
            {"path": "Flower", "property": "scale", "curve": "smooth",
             "keys": [[0, 0], [2.3, 0], [3.0, 2.0], [3.6, 1.7]]},
            {"path": "Flower", "property": "rotation.z", "curve": "smooth",
             "keys": [[0, 0], [2.3, -30], [3.6, 0]]}]})
    write("animations", "garden_tool_wiggle", {
        "loop": True, "length": 1.6,
        "tracks": [{"path": "", "property": "rotation.z", "curve": "smooth",
                    "keys": [[0, 0], [0.4, 6], [0.8, 0], [1.2, -6], [1.6, 0]]}]})


def garden():
    garden_clips()
    write("sprites", "garden", {
        "garden_sky": "shape:rect;w=2600;h=1000;fill=#81d4fa;grad=#fff9c4",
        "garden_grass": "shape:rect;w=2600;h=330;fill=#9ccc65;grad=#558b2f",
        "garden_fence": "shape:roundrect;w=60;h=190;r=22;fill=#fff3e0;outline=#bcaaa4;ow=5",
        "garden_rail": "shape:rect;w=2600;h=26;fill=#fff3e0;outline=#bcaaa4;ow=4",
        "garden_patch": "shape:ellipse;w=310;h=120;fill=#8d6e63;grad=#5d4037;outline=#4e342e;ow=6",
        "garden_seed": "shape:ellipse;w=26;h=36;fill=#a1887f;grad=#6d4c41;outline=#3e2723;ow=3",
        "garden_stem": {"source": "shape:roundrect;w=18;h=200;r=9;fill=#66bb6a;grad=#2e7d32",
                        "pivot": [0.5, 0]},
        "garden_bag": {"size": [170, 210], "layers": [
            {"source": "shape:roundrect;w=120;h=40;r=12;fill=#d7b07a;outline=#6d4c2f;ow=5",
             "at": [25, 0]},
            {"source": "shape:roundrect;w=170;h=180;r=40;fill=#e0b878;grad=#b0804a;outline=#6d4c2f;ow=6",
             "at": [0, 30]},
            {"source": "emoji:🌱", "at": [40, 75], "size": [90, 90]}]},
        "garden_pail": {"source": "emoji:🪣", "pixelsPerUnit": 70},
        "garden_next": {"size": [170, 170], "layers": [
            {"source": "shape:circle;d=170;fill=#6ee07a;grad=#2fae45;outline=#ffffff;ow=9"},
            {"source": "shape:polygon;w=90;h=90;n=3;rot=-90;fill=#ffffff", "at": [45, 40]}]},
        "garden_title": "text:Sow the seeds, then water them!;size=70;color=#33691e;outline=#ffffff;ow=8",
        "garden_drop": "shape:circle;d=24;fill=#4fc3f7;outline=#ffffff;ow=3",
    })
    scenery = [
        obj("gardenSky", "Sky", comps=[sprite("garden_sky", "Default_Layer", ORDER)]),
        obj("gardenSun", "Sun", pos=(-7.4, 3.9),
            comps=[sprite("emoji:🌞", "Default_Layer", ORDER + 1)] + decor()),
        obj("gardenCloud", "Cloud", pos=(4.8, 3.9), comps=[sprite("emoji:☁️", "Default_Layer", ORDER + 1)]),
        obj("gardenRail", "Rail", pos=(0, -0.4), comps=[sprite("garden_rail", "Default_Layer", ORDER + 2)]),
    ] + [obj("gardenFence%d" % i, "Fence", pos=(-8.5 + 1.3 * i, -0.6),
             comps=[sprite("garden_fence", "Default_Layer", ORDER + 3)]) for i in range(14)] + [
        obj("gardenGrass", "Grass", pos=(0, -3.4), comps=[sprite("garden_grass", "Default_Layer", ORDER + 4)]),
        obj("gardenTitle", "Title", pos=(0.8, 2.6), comps=[sprite("garden_title", "Default_Layer", ORDER + 5)]),
    ]
    patches, plants, hints = [], [], []
    for i, x in enumerate(PATCH_X):
        patches.append(obj("patch%d" % i, "Soil%d" % i, pos=(x, PATCH_Y), comps=[
            sprite("garden_patch", "Default_Layer", ORDER + 10),
            {"type": "BoxCollider", "size": [3.1, 1.3], "isTrigger": True},
            {"type": "DecorObject", "tapSound": "pop", "bounceScale": 1.05}], children=[
            obj("landing%d" % i, "Landing", pos=(0, 0.05), comps=[
                {"type": "BoxCollider", "size": [2.7, 0.2], "enabled": False}])]))
        plants.append(obj("plant%d" % i, "Plant%d" % i, pos=(x, PATCH_Y + 0.15), active=False, comps=[
            {"type": "Animator", "enabled": False, "clips": ["garden_plant_grow"]}], children=[
            obj("sprout%d" % i, "Sprout", pos=(0, 0.5), scale=0,
                comps=[sprite("emoji:🌱", "Default_Layer", ORDER + 14)]),
            obj("stem%d" % i, "Stem", scale=[1, 0, 1], comps=[
                sprite("garden_stem", "Default_Layer", ORDER + 13)], children=[
                obj("leaves%d" % i, "Leaves", pos=(0, 0.9), scale=0, comps=[
                    sprite("emoji:🌿", "Default_Layer", ORDER + 14)])]),
            obj("flower%d" % i, "Flower", pos=(0, 2.25), scale=0,
                comps=[sprite("emoji:" + FLOWERS[i], "Default_Layer", ORDER + 15)])]))
        hints.append(obj("patchHint%d" % i, "PatchHint%d" % i, pos=(x, PATCH_Y + 1.5), active=False,
                         comps=[{"type": "Animator", "clips": ["room_indicator_bounce"]}],
                         children=[obj("patchHintHand%d" % i, "Hand",
                                       comps=[sprite("emoji:👇", "Default_Layer", ORDER + 30)])]))
    bag = obj("seedBag", "seedBag", pos=(-10, -1.2), comps=[
        sprite("garden_bag", "Default_Layer", ORDER + 21),
        {"type": "BoxCollider", "size": [1.7, 2.1], "isTrigger": True},
        {"type": "Animator", "enabled": False, "clips": ["garden_tool_wiggle"]}], children=[
        obj("bagMouth", "Mouth", pos=(0, 0.55), children=[obj("seedHolder", "SeedHolder")])])
    pail = obj("waterPail", "waterPail", pos=(-10, -1.2), comps=[
        sprite("garden_pail", "Default_Layer", ORDER + 21),
        {"type": "BoxCollider", "size": [1.9, 1.9], "isTrigger": True},
        {"type": "Animator", "enabled": False, "clips": ["garden_tool_wiggle"]}], children=[
        obj("shower", "Shower", pos=(0.85, 0.55), comps=[{
            "type": "ParticleEffect", "sprite": "garden_drop", "colors": [[1, 1, 1]],
            "looping": True, "duration": 1, "emissionRate": 45, "bursts": [],
            "direction": -60, "spread": 25, "speed": [2.5, 4], "size": [0.18, 0.26],
            "endSize": 0.7, "lifetime": [0.5, 0.8], "gravity": [0, -9], "drag": 0.2,
            "spin": [0, 0], "radius": 0.12, "sortingLayerName": "Drag_Layer",
            "sortingOrder": ORDER + 22}])])
    seed = obj("seed", "Seed", active=False, comps=[
        sprite("garden_seed", "Default_Layer", ORDER + 20),
        {"type": "CircleCollider", "radius": 0.14},
        {"type": "RigidBody", "bodyType": 1, "gravityScale": 1}])
    nxt = obj("gardenNext", "NextButton", pos=(7.7, 3.9), comps=[
        sprite("garden_next", "Default_Layer", ORDER + 40),
        {"type": "BoxCollider", "size": [1.7, 1.7]}])
    root = obj("garden", "PlantingPopUp", active=False, comps=[{
        "type": "CultivationScript", "seedBag": "seedBag", "seedPrefab": "seed",
        "soil": ["patch%d" % i for i in range(len(PATCH_X))],
        "plant": ["plant%d" % i for i in range(len(PATCH_X))], "waterPail": "waterPail",
        "tappingSound": "pop", "waterShowerSound": "water_loop", "completeSound": "chime",
        "endSound": "fanfare", "completePS": "gardenCompletePS", "endPS": "gardenEndPS",
        "indicators": ["patchHint%d" % i for i in range(len(PATCH_X))], "nextButton": "gardenNext",
        "title": "gardenTitle"}],
        children=scenery + patches + plants + [seed, bag, pail] + hints + [
            nxt, sparkles("gardenCompletePS", "CompletePS", ORDER + 50),
            confetti("gardenEndPS", "EndPS", ORDER + 51, (0, 1))])
    write("prefabs", "PlantingPopUp", {"prefab": "PlantingPopUp", "root": root})
    entry = obj("plantingEntry", "planting", comps=[
        sprite("emoji:🌱", "Default_Layer", 10),
        {"type": "BoxCollider", "size": [1.4, 1.4]},
        {"type": "MinigameObjectScript", "tappingSound": "pop"}])
    write("prefabs", "PlantingEntry", {"prefab": "PlantingEntry", "root": entry})


coaster()
garden()
