<?xml version="1.0" encoding="utf-8"?>
<!-- The lit material effect. One directional light and an ambient term per
     vertex; the material flag word switches the rest on through defines:
     alpha test, a lighting map on the second coordinate set, sphere, cube or
     projected environment maps, specular, the animated UV matrix, GPU
     skinning (three rows a bone) and shadow receiving. -->
<effect>
  <technique name="lighting">
    <vertex>
      <source><![CDATA[
attribute vec3 a_position;
attribute vec3 a_normal;
attribute vec2 a_texcoord0;
attribute vec2 a_texcoord1;
#ifdef DEFINE_GPU_SKIN
attribute vec4 a_blendIndices;
attribute vec4 a_blendWeights;
uniform vec4 u_bones[MAX_GPU_BONES * 3];
#endif
uniform mat4 u_viewProj;
uniform mat4 u_world;
uniform vec3 u_eyePos;
uniform vec3 u_lightDir;
uniform vec4 u_lightColor;
uniform vec4 u_ambientColor;
#ifdef DEFINE_TEXTURE_MODIFIER
uniform mat4 u_uvTM;
#endif
#ifdef DEFINE_SPECULAR
uniform vec4 u_specularColor;
uniform float u_specularPower;
varying vec3 v_specular;
#endif
#if defined(DEFINE_ENV_SPHERE) || defined(DEFINE_ENV_PROJ)
varying vec2 v_envUV;
#endif
#ifdef DEFINE_ENV_CM
varying vec3 v_envDir;
#endif
#ifdef DEFINE_LIGHTING_MAP
varying vec2 v_lightUV;
#endif
varying vec2 v_uv;
varying vec4 v_light;

#ifdef DEFINE_GPU_SKIN
vec3 SkinPoint(vec4 p)
{
    vec3 result = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        int bone = int(a_blendIndices[i]) * 3;
        result += a_blendWeights[i] * vec3(dot(u_bones[bone], p), dot(u_bones[bone + 1], p), dot(u_bones[bone + 2], p));
    }
    return result;
}
#endif

void main()
{
    vec4 position = vec4(a_position, 1.0);
    vec4 normal = vec4(a_normal, 0.0);
#ifdef DEFINE_GPU_SKIN
    position = vec4(SkinPoint(position), 1.0);
    normal = vec4(SkinPoint(normal), 0.0);
#endif
    vec4 world = u_world * position;
    vec3 n = normalize((u_world * normal).xyz + vec3(0.0, 0.0, 1e-6));
    vec3 toLight = -u_lightDir;
    v_light = u_ambientColor + u_lightColor * max(dot(n, toLight), 0.0);
    v_light.a = 1.0;
    vec3 toEye = normalize(u_eyePos - world.xyz + vec3(0.0, 0.0, 1e-6));
#ifdef DEFINE_SPECULAR
    vec3 halfway = normalize(toLight + toEye + vec3(0.0, 0.0, 1e-6));
    v_specular = u_specularColor.rgb * u_lightColor.rgb * pow(max(dot(n, halfway), 0.0), u_specularPower);
#endif
#ifdef DEFINE_TEXTURE_MODIFIER
    v_uv = (u_uvTM * vec4(a_texcoord0, 0.0, 1.0)).xy;
#else
    v_uv = a_texcoord0;
#endif
#ifdef DEFINE_LIGHTING_MAP
    v_lightUV = a_texcoord1;
#endif
    vec3 reflected = reflect(-toEye, n);
#ifdef DEFINE_ENV_SPHERE
    v_envUV = reflected.xy * 0.5 + 0.5;
#endif
#ifdef DEFINE_ENV_PROJ
    v_envUV = world.xz * 0.5 + 0.5;
#endif
#ifdef DEFINE_ENV_CM
    v_envDir = reflected;
#endif
    gl_Position = u_viewProj * world;
}
]]></source>
      <variables><u_viewProj/><u_world/><u_eyePos/><u_lightDir/><u_lightColor/><u_ambientColor/><u_uvTM/><u_bones/><u_specularColor/><u_specularPower/></variables>
    </vertex>
    <pixel>
      <source><![CDATA[
uniform sampler2D u_diffuseMap;
uniform vec4 u_diffuseColor;
#ifdef DEFINE_ALPHA_TEST
uniform float u_alphaRef;
#endif
#ifdef DEFINE_LIGHTING_MAP
uniform sampler2D u_colorMap0;
varying vec2 v_lightUV;
#endif
#if defined(DEFINE_ENV_SPHERE) || defined(DEFINE_ENV_PROJ)
uniform sampler2D u_colorMap1;
varying vec2 v_envUV;
#endif
#ifdef DEFINE_ENV_CM
uniform samplerCube u_envCube;
varying vec3 v_envDir;
#endif
#ifdef DEFINE_SPECULAR
varying vec3 v_specular;
#endif
#ifdef DEFINE_SHADOW_RECEIVER
uniform float u_shadowFactor;
#endif
varying vec2 v_uv;
varying vec4 v_light;

void main()
{
    vec4 colour = texture2D(u_diffuseMap, v_uv) * u_diffuseColor;
#ifdef DEFINE_ALPHA_TEST
    if (colour.a < u_alphaRef)
        discard;
#endif
#ifdef DEFINE_LIGHTING_MAP
    colour.rgb *= texture2D(u_colorMap0, v_lightUV).rgb * 2.0;
#else
    colour.rgb *= v_light.rgb;
#endif
#if defined(DEFINE_ENV_SPHERE) || defined(DEFINE_ENV_PROJ)
    colour.rgb += texture2D(u_colorMap1, v_envUV).rgb * 0.5;
#endif
#ifdef DEFINE_ENV_CM
    colour.rgb += textureCube(u_envCube, v_envDir).rgb * 0.5;
#endif
#ifdef DEFINE_SPECULAR
    colour.rgb += v_specular;
#endif
#ifdef DEFINE_SHADOW_RECEIVER
    colour.rgb *= u_shadowFactor;
#endif
    gl_FragColor = colour;
}
]]></source>
      <variables><u_diffuseMap IsSampler="1"/><u_colorMap0 IsSampler="1"/><u_colorMap1 IsSampler="1"/><u_envCube IsSampler="1"/><u_diffuseColor/><u_alphaRef/><u_shadowFactor/></variables>
    </pixel>
  </technique>
</effect>
