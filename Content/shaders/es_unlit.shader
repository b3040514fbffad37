<?xml version="1.0" encoding="utf-8"?>
<!-- A texture times a colour, no lighting. Its GPU-skin variant poses skinned
     meshes (three rows a bone), so the fallback material a skinned model may
     get draws it posed as the CPU path does. -->
<effect>
  <technique name="lighting">
    <vertex>
      <source><![CDATA[
attribute vec3 a_position;
attribute vec2 a_texcoord0;
#ifdef DEFINE_GPU_SKIN
attribute vec4 a_blendIndices;
attribute vec4 a_blendWeights;
uniform vec4 u_bones[MAX_GPU_BONES * 3];
#endif
uniform mat4 u_viewProj;
uniform mat4 u_world;
uniform mat4 u_uvTM;
varying vec2 v_uv;
void main()
{
    vec4 position = vec4(a_position, 1.0);
#ifdef DEFINE_GPU_SKIN
    vec3 skinned = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        int bone = int(a_blendIndices[i]) * 3;
        skinned += a_blendWeights[i] *
                   vec3(dot(u_bones[bone], position), dot(u_bones[bone + 1], position), dot(u_bones[bone + 2], position));
    }
    position = vec4(skinned, 1.0);
#endif
#ifdef DEFINE_TEXTURE_MODIFIER
    v_uv = (u_uvTM * vec4(a_texcoord0, 0.0, 1.0)).xy;
#else
    v_uv = a_texcoord0;
#endif
    gl_Position = u_viewProj * (u_world * position);
}
]]></source>
      <variables><u_viewProj/><u_world/><u_uvTM/><u_bones/></variables>
    </vertex>
    <pixel>
      <source><![CDATA[
uniform sampler2D u_diffuseMap;
uniform vec4 u_diffuseColor;
varying vec2 v_uv;
void main()
{
    vec4 colour = texture2D(u_diffuseMap, v_uv) * u_diffuseColor;
#ifdef DEFINE_ALPHA_TEST
    if (colour.a < 0.5)
        discard;
#endif
    gl_FragColor = colour;
}
]]></source>
      <variables><u_diffuseMap IsSampler="1"/><u_diffuseColor/></variables>
    </pixel>
  </technique>
</effect>
