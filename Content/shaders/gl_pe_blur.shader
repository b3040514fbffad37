<?xml version="1.0" encoding="utf-8"?>
<!-- Blur: "blit" copies, "blur" averages four taps spread by u_uvOffset around
     each pixel; repeated passes widen it. -->
<effect>
  <technique name="blit">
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
varying vec2 v_uv;
void main()
{
    gl_FragColor = texture2D(u_sourceMap, v_uv);
}
]]></source>
      <variables><u_sourceMap IsSampler="1"/></variables>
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
uniform vec2 u_uvOffset;
varying vec2 v_uv;
void main()
{
    vec4 sum = texture2D(u_sourceMap, v_uv + vec2(u_uvOffset.x, u_uvOffset.y));
    sum += texture2D(u_sourceMap, v_uv + vec2(-u_uvOffset.x, u_uvOffset.y));
    sum += texture2D(u_sourceMap, v_uv + vec2(u_uvOffset.x, -u_uvOffset.y));
    sum += texture2D(u_sourceMap, v_uv + vec2(-u_uvOffset.x, -u_uvOffset.y));
    gl_FragColor = sum * 0.25;
}
]]></source>
      <variables><u_sourceMap IsSampler="1"/><u_uvOffset/></variables>
    </pixel>
  </technique>
</effect>
