#include "TestSupport/AppInfoReplies.h"

namespace TestSupport {

std::string SampleAppInfoReply()
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<appinfo>
  <totalapps>7</totalapps>
  <uilabel>
    <version>
      <cancel><en>Later</en><fr>Plus tard</fr></cancel>
      <okay><en>Update</en><de>Aktualisieren</de></okay>
    </version>
  </uilabel>
  <app>
    <url>https://store.example/app?id=1&amp;lang=fr</url>
    <version current="2.0" ready="1" force="0">
      <title><en>New version</en><fr>Nouvelle version</fr></title>
      <desc><de>Neue Version</de></desc>
    </version>
    <version current="3.0" ready="0" force="1"/>
    <feature><postreview url="https://review.example/">1</postreview></feature>
    <flurry><ipad>FLURRY-PAD</ipad><iphone>FLURRY-PHONE</iphone></flurry>
    <pns><ios enabled="1"/><ios enabled="0"/></pns>
    <moregame type="2"><url><en>https://more.example/en</en><fr>https://more.example/fr</fr></url></moregame>
    <newapp enabled="1" ratio="30">
      <iphone button="1,2"><en>https://new.example/phone</en></iphone>
      <ipad button="12,-30"><en>https://new.example/en</en><fr>https://new.example/fr</fr></ipad>
    </newapp>
    <advertisement enabled="1" interval="30" position="6" testing="0">
      <keywords>game,action</keywords>
      <iad scope="1,0,49"/>
      <admob uid="ca-app-pub-1" scope="1,0,100"/>
      <adwo uid="" scope="0,0,0"/>
      <areas><en>iad,admob</en><default>admob,iad</default></areas>
    </advertisement>
    <share>
      <weibo appkey="wb-key" secret="wb-secret"/>
      <facebook appkey="fb-key" secret="fb-secret"/>
    </share>
    <extra enabled="1"/>
  </app>
  <totalapps>12abc</totalapps>
</appinfo>
)";
}

} // namespace TestSupport
