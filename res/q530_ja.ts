<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CMainFrame</name>
    <message>
        <location filename="../app/CMainFrame.cpp" line="59"/>
        <location filename="../app/CMainFrame.cpp" line="272"/>
        <source>Unit(ID = 1)</source>
        <translation>ユニット(ID = 1)</translation>
    </message>
    <message>
        <location filename="../app/CMainFrame.cpp" line="59"/>
        <source>This document holds no unit.</source>
        <translation>このドキュメントにはユニットがありません。</translation>
    </message>
    <message>
        <location filename="../app/CMainFrame.cpp" line="97"/>
        <source>Version %1</source>
        <translation>バージョン %1</translation>
    </message>
    <message>
        <location filename="../app/CMainFrame.cpp" line="108"/>
        <source>Toolbar</source>
        <translation>ツールバー</translation>
    </message>
    <message>
        <location filename="../app/CMainFrame.cpp" line="193"/>
        <source>Unit Tree</source>
        <translation>ユニットツリー</translation>
    </message>
    <message>
        <location filename="../app/CMainFrame.cpp" line="196"/>
        <source>Unit List</source>
        <translation>ユニットリスト</translation>
    </message>
    <message>
        <location filename="../app/CMainFrame.cpp" line="197"/>
        <source>Unit</source>
        <translation>ユニット</translation>
    </message>
    <message>
        <location filename="../app/CMainFrame.cpp" line="201"/>
        <source>Memory</source>
        <translation>メモリー</translation>
    </message>
    <message>
        <location filename="../app/CMainFrame.cpp" line="205"/>
        <location filename="../app/CMainFrame.cpp" line="210"/>
        <source>Mute All</source>
        <translation>全ミュート</translation>
    </message>
    <message>
        <location filename="../app/CMainFrame.cpp" line="212"/>
        <source>The level monitor shows the unit&apos;s meters while the document is on line.</source>
        <translation>レベルモニターはオンライン中にユニットのメーターを表示します。</translation>
    </message>
    <message>
        <location filename="../app/CMainFrame.cpp" line="216"/>
        <source>Level Monitor</source>
        <translation>レベルモニター</translation>
    </message>
</context>
<context>
    <name>CMainMenu</name>
    <message>
        <location filename="../app/CMainMenu.cpp" line="48"/>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="49"/>
        <source>&amp;New</source>
        <translation>新規作成(&amp;N)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="50"/>
        <source>&amp;Open...</source>
        <translation>開く(&amp;O)...</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="51"/>
        <source>&amp;Save</source>
        <translation>上書き保存(&amp;S)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="52"/>
        <source>Save &amp;As...</source>
        <translation>名前を付けて保存(&amp;A)...</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="54"/>
        <source>&amp;Print...</source>
        <translation>印刷(&amp;P)...</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="55"/>
        <source>Print Pre&amp;view</source>
        <translation>印刷プレビュー(&amp;V)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="56"/>
        <source>P&amp;rint Setup...</source>
        <translation>プリンターの設定(&amp;R)...</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="61"/>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="66"/>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="67"/>
        <source>&amp;Undo</source>
        <translation>元に戻す(&amp;U)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="68"/>
        <source>&amp;Redo</source>
        <translation>やり直し(&amp;R)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="70"/>
        <source>Cu&amp;t</source>
        <translation>切り取り(&amp;T)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="71"/>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="72"/>
        <source>&amp;Paste</source>
        <translation>貼り付け(&amp;P)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="73"/>
        <source>&amp;Delete</source>
        <translation>削除(&amp;D)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="78"/>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="79"/>
        <source>&amp;Toolbar</source>
        <translation>ツールバー(&amp;T)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="80"/>
        <source>&amp;Status Bar</source>
        <translation>ステータスバー(&amp;S)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="82"/>
        <source>&amp;Contents View</source>
        <translation>コンテンツビュー(&amp;C)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="83"/>
        <source>&amp;Response View</source>
        <translation>レスポンスビュー(&amp;R)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="84"/>
        <source>&amp;Memory View</source>
        <translation>メモリービュー(&amp;M)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="85"/>
        <source>&amp;Show/Hide</source>
        <translation>表示/非表示(&amp;S)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="87"/>
        <source>&amp;Floating</source>
        <translation>フローティング(&amp;F)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="88"/>
        <source>&amp;Docking</source>
        <translation>ドッキング(&amp;D)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="89"/>
        <source>&amp;Level Monitor View</source>
        <translation>レベルモニタービュー(&amp;L)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="94"/>
        <source>&amp;Unit</source>
        <translation>ユニット(&amp;U)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="95"/>
        <source>&amp;Create New Unit...</source>
        <translation>ユニットの新規作成(&amp;N)...</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="96"/>
        <source>C&amp;hange Unit Configuration...</source>
        <translation>ユニット構成の変更(&amp;H)...</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="97"/>
        <source>&amp;Set Names...</source>
        <translation>名前の設定(&amp;S)...</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="98"/>
        <source>&amp;Delete this Unit</source>
        <translation>このユニットを削除(&amp;D)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="100"/>
        <source>C&amp;opy this Unit to the Clipboard</source>
        <translation>ユニットをクリップボードへコピー(&amp;O)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="101"/>
        <source>&amp;Paste from the Clipboard</source>
        <translation>ユニットの貼り付け(&amp;P)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="103"/>
        <source>Save as a Unit &amp;Template...</source>
        <translation>ユニットテンプレートとして保存(&amp;T)...</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="108"/>
        <source>&amp;Memory</source>
        <translation>メモリー(&amp;M)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="109"/>
        <source>&amp;Change</source>
        <translation>切り替え(&amp;C)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="110"/>
        <source>&amp;Store</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="111"/>
        <source>&amp;Power ON</source>
        <translation>電源投入時(&amp;P)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="113"/>
        <source>Memory &amp;%1</source>
        <translation>メモリー %1(&amp;%1)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="113"/>
        <source>Memory %1</source>
        <translation>メモリー %1</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="119"/>
        <source>&amp;Last Memory</source>
        <translation>最後のメモリー(&amp;L)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="121"/>
        <source>Na&amp;mes...</source>
        <translation>名前(&amp;M)...</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="122"/>
        <source>Cross&amp;fade Time...</source>
        <translation>クロスフェード時間(&amp;F)...</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="127"/>
        <source>&amp;Communication</source>
        <translation>通信(&amp;C)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="128"/>
        <source>&amp;Connect...</source>
        <translation>接続(&amp;C)...</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="129"/>
        <source>&amp;Disconnect</source>
        <translation>切断(&amp;D)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="131"/>
        <source>Bulk &amp;transmission</source>
        <translation>一括送信(&amp;T)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="132"/>
        <source>Bulk &amp;receiving</source>
        <translation>一括受信(&amp;R)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="134"/>
        <source>&amp;Auto Connection</source>
        <translation>自動接続(&amp;A)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="135"/>
        <source>Comm &amp;Settings...</source>
        <translation>通信設定(&amp;S)...</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="136"/>
        <source>TC&amp;P/IP Settings...</source>
        <translation>TCP/IPによる通信(&amp;P)...</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="141"/>
        <source>&amp;Options</source>
        <translation>オプション(&amp;O)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="142"/>
        <source>&amp;Security Settings...</source>
        <translation>セキュリティ設定(&amp;S)...</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="147"/>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <location filename="../app/CMainMenu.cpp" line="148"/>
        <source>&amp;About...</source>
        <translation>バージョン情報(&amp;A)...</translation>
    </message>
</context>
<context>
    <name>CMiraApp</name>
    <message>
        <location filename="../app/CMiraApp.cpp" line="194"/>
        <source>Cannot open the file %1.</source>
        <translation>ファイル %1 を開けません。</translation>
    </message>
    <message>
        <location filename="../app/CMiraApp.cpp" line="196"/>
        <source>Cannot save the file %1. The file on disk was left as it was.</source>
        <translation>ファイル %1 を保存できません。ディスク上のファイルは変更されていません。</translation>
    </message>
    <message>
        <location filename="../app/CMiraApp.cpp" line="198"/>
        <source>Unexpected file format.</source>
        <translation>ファイル形式が正しくありません。</translation>
    </message>
    <message>
        <location filename="../app/CMiraApp.cpp" line="200"/>
        <source>The file %1 was written by a version of the program that this one does not know.</source>
        <translation>ファイル %1 は、このプログラムが対応していないバージョンで作成されています。</translation>
    </message>
    <message>
        <location filename="../app/CMiraApp.cpp" line="202"/>
        <source>The file %1 is incomplete: it ends in the middle of the data.</source>
        <translation>ファイル %1 は不完全です。データの途中で終わっています。</translation>
    </message>
    <message>
        <location filename="../app/CMiraApp.cpp" line="273"/>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <location filename="../app/CMiraApp.cpp" line="273"/>
        <source>Q530 Files (*.q5t)</source>
        <translation>Q530 ファイル (*.q5t)</translation>
    </message>
    <message>
        <location filename="../app/CMiraApp.cpp" line="285"/>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <location filename="../app/CMiraApp.cpp" line="286"/>
        <source>Q530 Files (*.q5t);;All Files (*)</source>
        <translation>Q530 ファイル (*.q5t);;すべてのファイル (*)</translation>
    </message>
    <message>
        <location filename="../app/CMiraApp.cpp" line="299"/>
        <source>Save changes to %1?</source>
        <translation>%1 への変更を保存しますか?</translation>
    </message>
    <message>
        <location filename="../app/CMiraApp.cpp" line="311"/>
        <source>About %1</source>
        <translation>%1 のバージョン情報</translation>
    </message>
    <message>
        <location filename="../app/CMiraApp.cpp" line="312"/>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;p&gt;Version %2&lt;/p&gt;&lt;p&gt;Sets up and runs the Q-530 digital audio mixer.&lt;/p&gt;</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;p&gt;バージョン %2&lt;/p&gt;&lt;p&gt;Q-530 デジタルオーディオミキサーの設定と運用を行います。&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>CMiraDoc</name>
    <message>
        <location filename="../app/CMiraDoc.cpp" line="84"/>
        <source>Untitled</source>
        <translation>無題</translation>
    </message>
    <message>
        <location filename="../app/CMiraDocUnits.cpp" line="23"/>
        <source>Memory %1</source>
        <translation>メモリー %1</translation>
    </message>
</context>
<context>
    <name>CMiraStatusBar</name>
    <message>
        <location filename="../app/CMiraStatusBar.cpp" line="55"/>
        <source>Edit</source>
        <translation>エディット</translation>
    </message>
    <message>
        <location filename="../app/CMiraStatusBar.cpp" line="86"/>
        <source>Administrator</source>
        <translation>管理者</translation>
    </message>
    <message>
        <location filename="../app/CMiraStatusBar.cpp" line="86"/>
        <source>Operator</source>
        <translation>オペレーター</translation>
    </message>
</context>
<context>
    <name>CReflectingDlg</name>
    <message>
        <location filename="../app/CReflectingDlg.cpp" line="9"/>
        <source>Communication</source>
        <translation>通信</translation>
    </message>
    <message>
        <location filename="../app/CReflectingDlg.cpp" line="12"/>
        <source>Now reflecting Q-530 update</source>
        <translation>Q-530 の変更を反映しています</translation>
    </message>
</context>
<context>
    <name>Helpers</name>
    <message>
        <location filename="../app/UiHelpers.cpp" line="69"/>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <location filename="../app/UiHelpers.cpp" line="141"/>
        <source>Are you sure want to send &apos;%1&apos; to the Recycle Bin?</source>
        <translation>&apos;%1&apos; をごみ箱に移動しますか?</translation>
    </message>
    <message>
        <location filename="../app/UiHelpers.cpp" line="143"/>
        <source>Confirm File Delete</source>
        <translation>ファイル削除の確認</translation>
    </message>
</context>
</TS>
