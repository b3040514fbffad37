<?xml version="1.0" encoding="utf-8"?>
<!-- Glow: "bright" keeps the bright part of the scene at quarter size (four
     taps), "blur" is one direction of a separable blur, "compose" adds the
     blurred glow over the scene. -->
<effect>
  <technique name="bright">
    <vertex>
      <source><![CDATA[
attribute vec3 a_position;
attribute vec2 a_texcoord0;
varying vec2 v_uv;
void main()
{
    v_uv = a_texcoord0;
    gl_Position = vec4(a_position.xy, 0.0, 1.0);
}
]]></source>
    </vertex>
    <pixel>
      <source><![CDATA[
uniform sampler2D u_sceneMap;
uniform vec4 u_tapOffs0;
uniform vec4 u_tapOffs1;
varying vec2 v_uv;
void main()
{
    vec4 sum = texture2D(u_sceneMap, v_uv - u_tapOffs0.xy);
    sum += texture2D(u_sceneMap, v_uv - u_tapOffs0.zw);
    sum += texture2D(u_sceneMap, v_uv - u_tapOffs1.xy);
    sum += texture2D(u_sceneMap, v_uv - u_tapOffs1.zw);
    vec4 colour = sum * 0.25;
    float luminance = dot(colour.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(colour.rgb * smoothstep(0.5, 1.0, luminance), colour.a);
}
]]></source>
      <variables><u_sceneMap IsSampler="1"/><u_tapOffs0/><u_tapOffs1/></variables>
    </pixel>
  </technique>
  <technique name="blur">
    <vertex>
      <source><![CDATA[
attribute vec3 a_position;
attribute vec2 a_texcoord0;
varying vec2 v_uv;
void main()
{
    v_uv = a_texcoord0;
    gl_Position = vec4(a_position.xy, 0.0, 1.0);
}
]]></source>
    </vertex>
    <pixel>
      <source><![CDATA[
uniform sampler2D u_sourceMap;
uniform vec2 u_offsetToNeighborPixel;
varying vec2 v_uv;
void main()
{
    vec2 step = u_offsetToNeighborPixel;
    vec4 sum = texture2D(u_sourceMap, v_uv) * 0.2270270;
    sum += texture2D(u_sourceMap, v_uv + step) * 0.1945946;
    sum += texture2D(u_sourceMap, v_uv - step) * 0.1945946;
    sum += texture2D(u_sourceMap, v_uv + step * 2.0) * 0.1216216;
    sum += texture2D(u_sourceMap, v_uv - step * 2.0) * 0.1216216;
    sum += texture2D(u_sourceMap, v_uv + step * 3.0) * 0.0540540;
    sum += texture2D(u_sourceMap, v_uv - step * 3.0) * 0.0540540;
    sum += texture2D(u_sourceMap, v_uv + step * 4.0) * 0.0162162;
    sum += texture2D(u_sourceMap, v_uv - step * 4.0) * 0.0162162;
    gl_FragColor = sum;
}
]]></source>
      <variables><u_sourceMap IsSampler="1"/><u_offsetToNeighborPixel/></variables>
    </pixel>
  </technique>
  <technique name="compose">
    <vertex>
      <source><![CDATA[
attribute vec3 a_position;
attribute vec2 a_texcoord0;
varying vec2 v_uv;
void main()
{
    v_uv = a_texcoord0;
    gl_Position = vec4(a_position.xy, 0.0, 1.0);
}
]]></source>
    </vertex>
    <pixel>
      <source><![CDATA[
uniform sampler2D u_sceneMap;
uniform sampler2D u_glowMap;
uniform vec2 u_glowParameter;
varying vec2 v_uv;
void main()
{
    vec4 scene = texture2D(u_sceneMap, v_uv);
    vec4 glow = texture2D(u_glowMap, v_uv);
    vec3 added = pow(max(glow.rgb, vec3(0.0)), vec3(u_glowParameter.y)) * u_glowParameter.x;
    gl_FragColor = vec4(min(scene.rgb + added, vec3(1.0)), scene.a);
}
]]></source>
      <variables><u_sceneMap IsSampler="1"/><u_glowMap IsSampler="1"/><u_glowParameter/></variables>
    </pixel>
  </technique>
</effect>
