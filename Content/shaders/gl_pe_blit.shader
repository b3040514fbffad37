<?xml version="1.0" encoding="utf-8"?>
<!-- The plain copy of a post-process source to the current target. -->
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
</effect>
