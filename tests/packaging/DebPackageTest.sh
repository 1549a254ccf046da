#!/usr/bin/env bash
# Builds the Debian package from a finished build and checks it as a software centre and a user
# would meet it: what it depends on, what it installs and where, its metadata, and that the
# programs it holds run from an unpacked copy.
#   DebPackageTest.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb="$(ls "$work"/out/tessaly_*.deb 2>/dev/null | head -n1)"
[ -n "$deb" ] || fail "no tessaly_*.deb in $(ls "$work/out")"

# Dependencies: the libraries the binaries link, computed, plus what they load or call at run time.
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for package in libqt6widgets6 libqt6printsupport6 libcups2 libzint2.11 qt6-qpa-plugins fonts-liberation2 cups-client; do
  grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package"
done
[ "$(dpkg-deb -f "$deb" Package)" = tessaly ] || fail "package name"

# Contents: everything under /usr, so removing the package never touches a user's files.
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
outside="$(grep -v '^\./usr/' "$work/contents" | grep -v '^\./$' || true)"
[ -z "$outside" ] || fail "files outside /usr: $outside"
for path in usr/bin/tessaly_app usr/bin/veltora-batch usr/bin/veltora-thumbnail \
    usr/lib/tessaly/libveltora.so usr/lib/tessaly/Layout.ini usr/lib/tessaly/ajuda/index.html \
    usr/share/applications/tessaly.desktop usr/share/mime/packages/tessaly.xml \
    usr/share/icons/hicolor/scalable/apps/tessaly.svg usr/share/icons/hicolor/48x48/apps/tessaly.png \
    usr/share/thumbnailers/tessaly.thumbnailer usr/share/man/man1/veltora-batch.1.gz \
    usr/share/man/man1/tessaly_app.1.gz usr/share/man/man1/veltora-thumbnail.1.gz \
    usr/share/doc/tessaly/copyright usr/share/doc/tessaly/changelog.gz \
    usr/share/metainfo/br.com.brevant.tessaly.metainfo.xml; do
  grep -qx "\./$path" "$work/contents" || fail "package lacks /$path"
done

# Debian's own checks: no error and no warning; what is overridden says why in its overrides file.
lintian --fail-on error,warning --display-level '>=warning' --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 \
  || { cat "$work/lintian.log"; fail "lintian"; }

# Metadata as software centres and desktops read it, every address it gives checked.
dpkg-deb -x "$deb" "$work/root"
appstreamcli validate "$work/root/usr/share/metainfo/br.com.brevant.tessaly.metainfo.xml" || fail "metainfo"
desktop-file-validate "$work/root/usr/share/applications/tessaly.desktop" || fail "desktop entry"
grep -q "^TryExec=/usr/bin/veltora-thumbnail\|^Exec=/usr/bin/veltora-thumbnail" "$work/root/usr/share/thumbnailers/tessaly.thumbnailer" \
  || fail "thumbnailer does not name /usr/bin/veltora-thumbnail"

# The programs run from the unpacked tree: the batch tool reads a sample document of the program folder.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
"$work/root/usr/bin/veltora-batch" info "$work/root/usr/lib/tessaly/arquivos/produto.etq" >"$work/info.json" || fail "veltora-batch info"
grep -q '"objects"' "$work/info.json" || fail "veltora-batch info printed no objects: $(head -c 300 "$work/info.json")"
"$work/root/usr/bin/veltora-batch" render "$work/root/usr/lib/tessaly/arquivos/produto.etq" "$work/produto.png" || fail "render"
[ -s "$work/produto.png" ] || fail "render wrote nothing"
echo "OK: $(basename "$deb")"
