/*
 * Adds the rendering components to the type registry, each under a string equal to its class name.
 * Besides the types listed in the header, it registers TileMapRenderer, ImageLayerRenderer and
 * MapBounds. A further component needs both its include and its add line here to become known
 * through this call.
 */
#include "platform/render/RenderTypes.h"

#include "platform/render/Camera.h"
#include "platform/render/FollowCamera.h"
#include "platform/render/ImageLayerRenderer.h"
#include "platform/render/MapBounds.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/PixelPerfectCamera.h"
#include "platform/render/PostProcessLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TileMapRenderer.h"
#include "platform/render/TiledSprite.h"
#include "platform/render/WorldAnchor.h"

namespace booster {

void registerRenderTypes(TypeRegistry& registry) {
    registry.add<SpriteRenderer>("SpriteRenderer");
    registry.add<Camera>("Camera");
    registry.add<FollowCamera>("FollowCamera");
    registry.add<PixelPerfectCamera>("PixelPerfectCamera");
    registry.add<PostProcessLayer>("PostProcessLayer");
    registry.add<ParticleEmitter>("ParticleEmitter");
    registry.add<TiledSprite>("TiledSprite");
    registry.add<WorldAnchor>("WorldAnchor");
    registry.add<TileMapRenderer>("TileMapRenderer");
    registry.add<ImageLayerRenderer>("ImageLayerRenderer");
    registry.add<MapBounds>("MapBounds");
}

}  // namespace booster
