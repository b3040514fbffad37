<?xml version="1.0" encoding="utf-8"?>
<!-- Stands in for an effect that is unknown or does not compile: plain magenta. -->
<effect>
  <technique name="lighting">
    <vertex>
      <source><![CDATA[
attribute vec3 a_position;
uniform mat4 u_viewProj;
uniform mat4 u_world;
void main()
{
    gl_Position = u_viewProj * (u_world * vec4(a_position, 1.0));
}
]]></source>
      <variables><u_viewProj/><u_world/></variables>
    </vertex>
    <pixel>
      <source><![CDATA[
void main()
{
    gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0);
}
]]></source>
    </pixel>
  </technique>
</effect>
