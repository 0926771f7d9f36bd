// Reads an exported Tileset.ldtk as an engine's LDtk reader does and checks what no reader
// checks: that the level's numbers agree with each other, with the tileset image and with
// the rule group, and (given Dungeon.tmj) with the Tiled map of the same export. With --kit
// the tileset is the terrain kit's, and every cell must also hold the kit's tile for its own
// neighbourhood (the mask rule worked out here from the painting) and every rule the
// variants of one tile.
//
// Usage: node ldtk_check.cjs NODE_MODULES PROJECT.ldtk [--kit] [DUNGEON.tmj]
// Prints one line per fault and exits 1 when there is any.
'use strict';
const fs = require('fs');
const path = require('path');
const Module = require('module');

const options = process.argv.slice(2);
const kit = options.includes('--kit');
const [modules, projectPath, tiledPath] = options.filter((o) => o !== '--kit');
const faults = [];
const fault = (message) => faults.push(message);

// The reader is an engine plugin; its schema needs nothing of the engine, which wants a
// browser, so the engine is stood in for by an empty module.
globalThis.self = globalThis;
const load = Module._load;
Module._load = function (request, ...rest) {
    if (request === 'excalibur') return new Proxy({}, {get: () => function () {}});
    return load.call(this, request, ...rest);
};
const reader = require(path.join(modules, '@excaliburjs/plugin-ldtk'));

const project = JSON.parse(fs.readFileSync(projectPath, 'utf8'));
const parsed = reader.LdtkProjectMetadata.safeParse(project);
if (!parsed.success) {
    for (const issue of parsed.error.issues)
        fault(`the reader refuses ${issue.path.join('.')}: ${issue.message}`);
}

// The PNG's size, from its header.
function imageSize(file) {
    const bytes = fs.readFileSync(file);
    if (bytes.toString('latin1', 12, 16) !== 'IHDR') throw new Error(`${file} is no PNG`);
    return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

const defs = project.defs;
const tilesets = new Map(defs.tilesets.map((t) => [t.uid, t]));
for (const t of defs.tilesets) {
    const [width, height] = imageSize(path.join(path.dirname(projectPath), t.relPath));
    if (t.pxWid !== width || t.pxHei !== height)
        fault(`tileset ${t.identifier}: ${t.pxWid} x ${t.pxHei} px, its image ${width} x ${height}`);
    // LDtk's own count of a tileset's columns and rows.
    const cells = (px) => Math.ceil((px - 2 * t.padding) / (t.tileGridSize + t.spacing));
    if (t.__cWid !== cells(t.pxWid) || t.__cHei !== cells(t.pxHei))
        fault(`tileset ${t.identifier}: ${t.__cWid} x ${t.__cHei} tiles, LDtk counts ` +
              `${cells(t.pxWid)} x ${cells(t.pxHei)}`);
}

// Every uid once, all below nextUid.
const uids = [...defs.tilesets.map((t) => t.uid), ...defs.layers.map((l) => l.uid),
              ...project.levels.map((l) => l.uid)];
for (const layer of defs.layers) {
    for (const group of layer.autoRuleGroups) {
        uids.push(group.uid);
        for (const rule of group.rules) uids.push(rule.uid);
    }
}
if (new Set(uids).size !== uids.length) fault(`a uid is used twice: ${uids}`);
if (uids.some((uid) => uid <= 0 || uid >= project.nextUid)) fault(`a uid out of 1..nextUid`);

const ANYTHING = 1000001;  // any value; its negative, no value
function cellMatches(want, value) {
    if (value === null || value === undefined) return false;
    if (want === ANYTHING) return value !== 0;
    if (want === -ANYTHING) return value === 0;
    return want > 0 ? value === want : value !== -want;
}

// The kit: a wall cell's mask is its 8 neighbours that are wall (bits N=1, NE=2, E=4, SE=8,
// S=16, SW=32, W=64, NW=128; anything but floor, the outside too, counts as wall), a corner
// kept only when both sides beside it are wall. The 47 masks in ascending order and then the
// floor fill a 7 x 7 block per variant, row by row, the blocks side by side.
const KIT_SIDE = 7;
const NEIGHBOURS = [[0, -1, 1], [1, -1, 2], [1, 0, 4], [1, 1, 8], [0, 1, 16], [-1, 1, 32],
                    [-1, 0, 64], [-1, -1, 128]];
const reduced = (bits) => {
    let mask = bits;
    for (const [corner, sides] of [[2, 1 | 4], [8, 16 | 4], [32, 16 | 64], [128, 1 | 64]])
        if ((bits & sides) !== sides) mask &= ~corner;
    return mask;
};
const KIT_MASKS = [...Array(256).keys()].filter((m) => reduced(m) === m);
const KIT_FLOOR = KIT_MASKS.length;
if (kit && KIT_MASKS.length !== 47) fault(`${KIT_MASKS.length} masks, not 47`);
// A kit tile's place in its block and its variant, from its id.
const kitTile = (tileset, id) => {
    const column = id % tileset.__cWid, row = Math.floor(id / tileset.__cWid);
    return {index: row * KIT_SIDE + column % KIT_SIDE,
            variant: Math.floor(column / KIT_SIDE) + 1};
};

if (kit) {
    for (const t of defs.tilesets) {
        // The kit's blocks, and below them the shadow's row when the walls cast one.
        if ((t.__cHei !== KIT_SIDE && t.__cHei !== KIT_SIDE + 1) || t.__cWid % KIT_SIDE !== 0)
            fault(`tileset ${t.identifier}: ${t.__cWid} x ${t.__cHei} tiles is no kit`);
    }
}

for (const level of project.levels) {
    for (const layer of level.layerInstances) {
        const where = `${level.identifier}/${layer.__identifier}`;
        const def = defs.layers.find((d) => d.uid === layer.layerDefUid);
        if (!def) {
            fault(`${where}: no layer definition ${layer.layerDefUid}`);
            continue;
        }
        const columns = layer.__cWid, rows = layer.__cHei, grid = layer.__gridSize;
        if (columns * grid !== level.pxWid || rows * grid !== level.pxHei)
            fault(`${where}: ${columns} x ${rows} cells of ${grid} px in a level of ` +
                  `${level.pxWid} x ${level.pxHei} px`);
        if (layer.levelId !== level.uid) fault(`${where}: levelId ${layer.levelId}`);
        // An auto-layer's rules read the IntGrid of its source layer in the same level.
        const auto = def.type === 'AutoLayer';
        const sourceDef = auto ? defs.layers.find((d) => d.uid === def.autoSourceLayerDefUid) : def;
        const source = auto ? level.layerInstances.find((l) => l.layerDefUid === sourceDef?.uid)
                            : layer;
        if (!sourceDef || !source) {
            fault(`${where}: no source layer ${def.autoSourceLayerDefUid}`);
            continue;
        }
        if (auto && layer.intGridCsv.length !== 0) fault(`${where}: an auto-layer with IntGrid values`);
        const csv = source.intGridCsv;
        if (csv.length !== columns * rows)
            fault(`${where}: ${csv.length} IntGrid values for ${columns} x ${rows} cells`);
        const defined = new Set(sourceDef.intGridValues.map((v) => v.value));
        const undefinedValues = [...new Set(csv)].filter((v) => v !== 0 && !defined.has(v));
        if (undefinedValues.length) fault(`${where}: undefined IntGrid values ${undefinedValues}`);

        const tileset = tilesets.get(layer.__tilesetDefUid);
        if (!tileset) {
            fault(`${where}: no tileset ${layer.__tilesetDefUid}`);
            continue;
        }
        const tileCount = tileset.__cWid * tileset.__cHei;
        const pitch = tileset.tileGridSize + tileset.spacing;
        const rules = def.autoRuleGroups.filter((g) => g.active).flatMap((g) => g.rules)
                          .filter((r) => r.active);
        for (const rule of rules) {
            if (rule.pattern.length !== rule.size * rule.size)
                fault(`rule ${rule.uid}: ${rule.pattern.length} cells in a ${rule.size}-pattern`);
            for (const rect of rule.tileRectsIds) {
                for (const id of rect) {
                    if (!Number.isInteger(id) || id < 0 || id >= tileCount)
                        fault(`rule ${rule.uid}: tile ${id} outside the ${tileCount} tiles`);
                }
            }
            for (const want of rule.pattern) {
                const value = Math.abs(want);
                if (want !== 0 && value !== ANYTHING && !defined.has(value))
                    fault(`rule ${rule.uid}: its pattern names undefined value ${want}`);
            }
        }

        // The group as LDtk applies it: per cell the rules in order, the first match taking
        // the cell (every rule of ours breaks on a match), outside the level each rule's
        // out-of-bounds value.
        const valueAt = (x, y, rule) => (x >= 0 && y >= 0 && x < columns && y < rows)
                                            ? csv[y * columns + x]
                                            : rule.outOfBoundsValue;
        const matches = (rule, cx, cy) => {
            const radius = Math.floor(rule.size / 2);
            for (let py = 0; py < rule.size; ++py) {
                for (let px = 0; px < rule.size; ++px) {
                    const want = rule.pattern[px + py * rule.size];
                    if (want !== 0 && !cellMatches(want, valueAt(cx + px - radius, cy + py - radius, rule)))
                        return false;
                }
            }
            return true;
        };
        const expected = new Map();  // coordId -> rule
        for (let cy = 0; cy < rows; ++cy) {
            for (let cx = 0; cx < columns; ++cx) {
                const rule = rules.find((r) => matches(r, cx, cy));
                if (!rule) continue;
                if (!rule.breakOnMatch) fault(`rule ${rule.uid} does not break on a match`);
                expected.set(cx + cy * columns, rule);
            }
        }

        const placed = new Map();
        for (const tile of layer.autoLayerTiles) {
            const [ruleUid, coordId] = tile.d;
            const cx = coordId % columns, cy = Math.floor(coordId / columns);
            const at = `${where} tile at ${cx},${cy}`;
            if (placed.has(coordId)) fault(`${at}: a second tile in the cell`);
            placed.set(coordId, tile);
            if (tile.px[0] !== cx * grid || tile.px[1] !== cy * grid)
                fault(`${at}: px ${tile.px} for cell ${coordId}`);
            if (tile.t < 0 || tile.t >= tileCount) fault(`${at}: tile ${tile.t} outside the tileset`);
            const sx = tileset.padding + (tile.t % tileset.__cWid) * pitch;
            const sy = tileset.padding + Math.floor(tile.t / tileset.__cWid) * pitch;
            if (tile.src[0] !== sx || tile.src[1] !== sy)
                fault(`${at}: src ${tile.src} but tile ${tile.t} lies at ${sx},${sy}`);
            if (tile.src[0] + tileset.tileGridSize > tileset.pxWid ||
                tile.src[1] + tileset.tileGridSize > tileset.pxHei)
                fault(`${at}: src ${tile.src} runs out of the image`);
            const rule = expected.get(coordId);
            if (!rule) {
                fault(`${at}: no rule places a tile there`);
            } else if (rule.uid !== ruleUid) {
                fault(`${at}: from rule ${ruleUid}, but rule ${rule.uid} takes the cell`);
            } else if (!rule.tileRectsIds.some((rect) => rect.length === 1 && rect[0] === tile.t)) {
                fault(`${at}: tile ${tile.t} is none of rule ${rule.uid}'s tiles`);
            }
        }
        for (const coordId of expected.keys()) {
            if (!placed.has(coordId))
                fault(`${where}: no tile at ${coordId % columns},${Math.floor(coordId / columns)}`);
        }

        const floorAt = (x, y) => x >= 0 && y >= 0 && x < columns && y < rows &&
                                  csv[y * columns + x] === 2;
        if (kit && def.identifier === 'Shadows') {
            // The shadow of the default light, from the upper left: a floor cell's walls among
            // N, NW and W (the outside a wall), every set of them but none a shape of the row
            // below the kit's blocks, in ascending order of the bits.
            const CASTERS = [[0, -1, 1], [-1, 0, 64], [-1, -1, 128]];
            const SHAPES = [...Array(256).keys()].filter((m) => m !== 0 && (m & ~(1 | 64 | 128)) === 0);
            for (let cy = 0; cy < rows; ++cy) {
                for (let cx = 0; cx < columns; ++cx) {
                    let bits = 0;
                    for (const [dx, dy, bit] of CASTERS)
                        if (!floorAt(cx + dx, cy + dy)) bits |= bit;
                    const want = floorAt(cx, cy) && bits !== 0
                                     ? KIT_SIDE * tileset.__cWid + SHAPES.indexOf(bits)
                                     : null;
                    const tile = placed.get(cx + cy * columns);
                    const got = tile ? tile.t : null;
                    if (got !== want)
                        fault(`${where} at ${cx},${cy}: shadow tile ${got}, its neighbourhood ` +
                              `gives ${want} (walls ${bits})`);
                }
            }
        } else if (kit) {
            const variants = tileset.__cWid / KIT_SIDE;
            // Each rule: one tile of the kit in every variant, once each.
            for (const rule of rules) {
                const tiles = rule.tileRectsIds.map((rect) => kitTile(tileset, rect[0]));
                const variantsListed = tiles.map((t) => t.variant).sort((a, b) => a - b);
                if (new Set(tiles.map((t) => t.index)).size !== 1 ||
                    variantsListed.join() !== [...Array(variants).keys()].map((v) => v + 1).join())
                    fault(`rule ${rule.uid}: tiles ${rule.tileRectsIds} are not one kit tile ` +
                          `in each of ${variants} variants`);
            }
            for (let cy = 0; cy < rows; ++cy) {
                for (let cx = 0; cx < columns; ++cx) {
                    const tile = placed.get(cx + cy * columns);
                    if (!tile) {
                        // Every painted cell has a shape, so no rule may miss one.
                        if (csv[cx + cy * columns] !== 0)
                            fault(`${where}: no tile on the painted cell ${cx},${cy}`);
                        continue;
                    }
                    let want = KIT_FLOOR;
                    if (!floorAt(cx, cy)) {
                        let bits = 0;
                        for (const [dx, dy, bit] of NEIGHBOURS)
                            if (!floorAt(cx + dx, cy + dy)) bits |= bit;
                        want = KIT_MASKS.indexOf(reduced(bits));
                    }
                    const got = kitTile(tileset, tile.t).index;
                    if (got !== want)
                        fault(`${where} tile at ${cx},${cy}: kit tile ${got} ` +
                              `(mask ${KIT_MASKS[got]}), its neighbourhood gives ${want} ` +
                              `(mask ${KIT_MASKS[want]})`);
                }
            }
        }

        // The same export's Tiled map holds the same painting and the same tiles.
        if (tiledPath) {
            const map = JSON.parse(fs.readFileSync(tiledPath, 'utf8'));
            const layerNamed = (name) => map.layers.find((l) => l.name === name);
            const firstGid = (source) => map.tilesets.find((t) => t.name === source).firstgid;
            const paint = layerNamed('Painted').data.map((gid) => gid - firstGid('Paint'));
            // This layer's counterpart: the shadow's layer of the same name, else the tiles.
            const counterpart = layerNamed(layer.__identifier === 'Shadows' ? 'Shadows' : 'Tiles');
            const tiles = counterpart.data.map((gid) => (gid === 0 ? undefined : gid - firstGid('Tileset')));
            if (map.width !== columns || map.height !== rows)
                fault(`${where}: ${columns} x ${rows}, the Tiled map ${map.width} x ${map.height}`);
            paint.forEach((id, cell) => {
                // Paint tile 0 is a wall, 1 a floor: LDtk's values 1 and 2.
                if (csv[cell] !== id + 1) fault(`${where}: cell ${cell} painted otherwise in Tiled`);
                const tile = placed.get(cell);
                if ((tile && tile.t) !== tiles[cell])
                    fault(`${where}: cell ${cell} holds tile ${tile && tile.t}, Tiled ${tiles[cell]}`);
            });
        }
    }
}

for (const message of faults.slice(0, 40)) console.log(`FAIL: ${message}`);
if (faults.length > 40) console.log(`FAIL: and ${faults.length - 40} more`);
process.exit(faults.length ? 1 : 0);
