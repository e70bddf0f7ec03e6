<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CMainFrame</name>
    <message>
        <source>Version %1</source>
        <translation>バージョン %1</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>ツールバー</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>プリンタを開始できませんでした。</translation>
    </message>
    <message>
        <source>The file %1 could not be written.</source>
        <translation>ファイル %1 に書き込めませんでした。</translation>
    </message>
    <message>
        <source>Print to PDF</source>
        <translation>PDF に印刷</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF ファイル (*.pdf)</translation>
    </message>
    <message>
        <source>You will copy data to Unit(ID = %1).
Are you sure?</source>
        <translation>ユニット(ID = %1)にデータをコピーします。
よろしいですか?</translation>
    </message>
    <message>
        <source>Memory View</source>
        <translation>メモリービュー</translation>
    </message>
</context>
<context>
    <name>CMainMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>新規作成(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>開く(&amp;O)...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>上書き保存(&amp;S)</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>名前を付けて保存(&amp;A)...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>印刷(&amp;P)...</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>印刷プレビュー(&amp;V)</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>プリンタの設定(&amp;R)...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>元に戻す(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>やり直し(&amp;R)</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>切り取り(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>貼り付け(&amp;P)</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>初期値(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>ツールバー(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>ステータスバー(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Contents View</source>
        <translation>コンテンツビュー(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Response View</source>
        <translation>レスポンスビュー(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Memory View</source>
        <translation>メモリービュー(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Show/Hide</source>
        <translation>表示/非表示(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Floating</source>
        <translation>フローティング(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Docking</source>
        <translation>ドッキング(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Level Monitor View</source>
        <translation>レベルモニタービュー(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Unit</source>
        <translation>ユニット(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Create New Unit...</source>
        <translation>ユニットの新規作成(&amp;N)...</translation>
    </message>
    <message>
        <source>C&amp;hange Unit Configuration...</source>
        <translation>ユニットの入出力変更(&amp;R)...</translation>
    </message>
    <message>
        <source>&amp;Set Names...</source>
        <translation>名称設定(&amp;M)...</translation>
    </message>
    <message>
        <source>&amp;Delete this Unit</source>
        <translation>ユニットの削除(&amp;D)</translation>
    </message>
    <message>
        <source>C&amp;opy this Unit to the Clipboard</source>
        <translation>ユニットのコピー(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Paste from the Clipboard</source>
        <translation>ユニットの貼り付け(&amp;P)</translation>
    </message>
    <message>
        <source>Save as a Unit &amp;Template...</source>
        <translation>テンプレートとして保存(&amp;T)...</translation>
    </message>
    <message>
        <source>&amp;Memory</source>
        <translation>メモリー(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>切替(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Store</source>
        <translation>ストア(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Power ON</source>
        <translation>電源投入時(&amp;P)</translation>
    </message>
    <message>
        <source>Memory &amp;%1</source>
        <translation>メモリー %1(&amp;%1)</translation>
    </message>
    <message>
        <source>&amp;Last Memory</source>
        <translation>ラストメモリー(&amp;L)</translation>
    </message>
    <message>
        <source>Na&amp;mes...</source>
        <translation>名称設定(&amp;M)...</translation>
    </message>
    <message>
        <source>&amp;Communication</source>
        <translation>通信(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Connect...</source>
        <translation>接続(&amp;C)...</translation>
    </message>
    <message>
        <source>&amp;Disconnect</source>
        <translation>切断(&amp;D)</translation>
    </message>
    <message>
        <source>Bulk &amp;transmission</source>
        <translation>一括送信(&amp;T)</translation>
    </message>
    <message>
        <source>Bulk &amp;receiving</source>
        <translation>一括受信(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Auto Connection</source>
        <translation>自動接続(&amp;A)</translation>
    </message>
    <message>
        <source>TC&amp;P/IP Settings...</source>
        <translation>TC&amp;P/IPによる通信...</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>オプション(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Security Settings...</source>
        <translation>セキュリティ設定(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>バージョン情報(&amp;A)...</translation>
    </message>
    <message>
        <source>Pa&amp;ge Settings...</source>
        <translation>ページ設定(&amp;G)...</translation>
    </message>
    <message>
        <source>Print to P&amp;DF...</source>
        <translation>PDF に印刷(&amp;D)...</translation>
    </message>
    <message>
        <source>Contact &amp;Input Settings...</source>
        <translation>接点入力設定(&amp;I)...</translation>
    </message>
    <message>
        <source>Contact O&amp;utput Settings...</source>
        <translation>接点出力設定(&amp;U)...</translation>
    </message>
    <message>
        <source>P&amp;rotect Settings...</source>
        <translation>プロテクト設定(&amp;K)...</translation>
    </message>
    <message>
        <source>&amp;Firmware Version...</source>
        <translation>ファームウェアバージョン(&amp;F)...</translation>
    </message>
    <message>
        <source>Change &amp;X-over</source>
        <translation>クロスオーバの変更(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Combination...</source>
        <translation>コンビネーション(&amp;C)...</translation>
    </message>
    <message>
        <source>&amp;Slope...</source>
        <translation>スロープ(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;Analog or Digital</source>
        <translation>アナログ&lt;--&gt;デジタル変更(&amp;A) </translation>
    </message>
    <message>
        <source>Memory %1(&amp;%2)</source>
        <translation>メモリー %1(&amp;%2)</translation>
    </message>
    <message>
        <source>Cross&amp;fade Time</source>
        <translation>クロスフェード時間(&amp;F)</translation>
    </message>
    <message>
        <source>Comm Setting(&amp;S)</source>
        <translation>通信設定(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Unit View</source>
        <translation>ユニットビュー(&amp;U)</translation>
    </message>
    <message>
        <source>Mute &amp;All</source>
        <translation>全ミュート(&amp;A)</translation>
    </message>
</context>
<context>
    <name>CMiraApp</name>
    <message>
        <source>Cannot open the file %1.</source>
        <translation>ファイル %1 を開けません。</translation>
    </message>
    <message>
        <source>Cannot save the file %1. The file on disk was left as it was.</source>
        <translation>ファイル %1 を保存できません。ディスク上のファイルは変更されていません。</translation>
    </message>
    <message>
        <source>The file %1 has an unexpected format.</source>
        <translation>ファイル %1 の形式が正しくありません。</translation>
    </message>
    <message>
        <source>Unexpected file format.</source>
        <translation>ファイル形式が正しくありません。</translation>
    </message>
    <message>
        <source>The file %1 was written by a version of the program that this one does not know.</source>
        <translation>ファイル %1 は、このプログラムが対応していないバージョンで作成されています。</translation>
    </message>
    <message>
        <source>The file %1 is incomplete: it ends in the middle of the data.</source>
        <translation>ファイル %1 は不完全です。データの途中で終わっています。</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Q530 Files(*.q5t);;All Files (*)</source>
        <translation>Q530 ファイル(*.q5t);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>%1 への変更を保存しますか?</translation>
    </message>
    <message>
        <source>The unit address "%1" is not valid. Give it as --connect=a.b.c.d:port, for example --connect=127.0.0.1:10530.</source>
        <translation>ユニットのアドレス「%1」が正しくありません。--connect=a.b.c.d:ポート番号 の形で指定してください（例: --connect=127.0.0.1:10530）。</translation>
    </message>
</context>
<context>
    <name>CMiraDoc</name>
    <message>
        <source>Untitled</source>
        <translation>無題</translation>
    </message>
    <message>
        <source>Memory %1</source>
        <translation>メモリー %1</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>無効</translation>
    </message>
    <message>
        <source>Last Memory</source>
        <translation>ラストメモリー</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>ロック</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>アンロック</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>File name : %1</source>
        <translation>ファイル名 : %1</translation>
    </message>
    <message>
        <source>Last modified at : %1</source>
        <translation>最終更新日時 : %1</translation>
    </message>
    <message>
        <source>PC Software Version</source>
        <translation>PC ソフトウェアバージョン</translation>
    </message>
    <message>
        <source>Firmware Viersion(DSP)</source>
        <translation>ファームウェアバージョン(DSP)</translation>
    </message>
    <message>
        <source>Firmware Viersion(CPU)</source>
        <translation>ファームウェアバージョン(CPU)</translation>
    </message>
    <message>
        <source>Power ON Memory No.</source>
        <translation>電源投入時メモリー番号</translation>
    </message>
    <message>
        <source>User Level</source>
        <translation>ユーザーレベル</translation>
    </message>
    <message>
        <source>Security settings</source>
        <translation>セキュリティ設定</translation>
    </message>
    <message>
        <source>Crossover combination settings</source>
        <translation>クロスオーバ・コンビネーション設定</translation>
    </message>
    <message>
        <source>Stereo link settings / Fader group settings</source>
        <translation>ステレオリンク設定 / フェーダーグループ設定</translation>
    </message>
    <message>
        <source>NOM Attenuation settings</source>
        <translation>NOM アッテネーション設定</translation>
    </message>
    <message>
        <source>Naming</source>
        <translation>名称設定</translation>
    </message>
    <message>
        <source>Storing Memory %1</source>
        <translation>メモリー %1 へのストア</translation>
    </message>
    <message>
        <source>Protect Setting</source>
        <translation>プロテクト設定</translation>
    </message>
    <message>
        <source>Utility key</source>
        <translation>ユーティリティキー</translation>
    </message>
    <message>
        <source>Preset key</source>
        <translation>プリセットキー</translation>
    </message>
    <message>
        <source>Parameter control/ON setting key/Input &amp; Output channel select key</source>
        <translation>設定ノブ / ファンクション ON/OFF キー / 入出力チャンネルセレクターキー</translation>
    </message>
    <message>
        <source>Cursol key</source>
        <translation>画面切替キー</translation>
    </message>
    <message>
        <source>Preset select key</source>
        <translation>プリセットメモリーセレクターキー</translation>
    </message>
    <message>
        <source>Input volume control/Input channel ON key</source>
        <translation>入力ボリューム / 入力チャンネル ON/OFF キー</translation>
    </message>
    <message>
        <source>Output volume control/Output channel ON key</source>
        <translation>出力ボリューム / 出力チャンネル ON/OFF キー</translation>
    </message>
    <message>
        <source>Input channel select key/Output channel select key/Mic bus select key</source>
        <translation>入力チャンネルセレクターキー / 出力チャンネルセレクターキー / マイクバスセレクターキー</translation>
    </message>
    <message>
        <source>Effect key</source>
        <translation>エフェクトキー</translation>
    </message>
    <message>
        <source>Data has been edited.
Do you want to trash it?</source>
        <translation>データが編集されています。
編集内容を破棄しますか?</translation>
    </message>
    <message>
        <source>Store to Memory No.%1. Are you sure?</source>
        <translation>メモリー No.%1 にストアします。よろしいですか?</translation>
    </message>
    <message>
        <source>Data has been edited.
Do you want to store the current settings to Memory No.%1?
If Pressing "No" will trash your changes.</source>
        <translation>データが編集されています。
現在の設定をメモリー No.%1 にストアしますか?
「いいえ」を押すと編集内容は破棄されます。</translation>
    </message>
    <message>
        <source>Now, storaging in memory is disabled.
Memory during editing is abandoned.
Are you sure?</source>
        <translation>現在、メモリーへのストアは制限されています。
編集中の内容は破棄されます。
よろしいですか?</translation>
    </message>
    <message>
        <source>Cannot find any valid units.</source>
        <translation>有効なユニットが見つかりません。</translation>
    </message>
    <message>
        <source>The firmware for the connected Q-530 Mixer is an old version.
Please update the firmware using the Q-530 Firmware Update Utility screen.
Bulk reception can be executed.</source>
        <translation>接続されている Q-530 ミキサーのファームウェアは古いバージョンです。
Q-530 ファームウェア更新ユーティリティでファームウェアを更新してください。
一括受信は実行できます。</translation>
    </message>
    <message>
        <source>The firmware for the connected Q-530 Mixer is an old version.
Please update the firmware using the Q-530 Firmware Update Utility screen.</source>
        <translation>接続されている Q-530 ミキサーのファームウェアは古いバージョンです。
Q-530 ファームウェア更新ユーティリティでファームウェアを更新してください。</translation>
    </message>
</context>
<context>
    <name>CMiraStatusBar</name>
    <message>
        <source>Edit</source>
        <translation>エディット</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>管理者</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>オペレーター</translation>
    </message>
</context>
<context>
    <name>CReflectingDlg</name>
    <message>
        <source>Communication</source>
        <translation>通信</translation>
    </message>
    <message>
        <source>Now reflecting Q-530 update</source>
        <translation>Q-530 の変更を反映しています</translation>
    </message>
</context>
<context>
    <name>Helpers</name>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Are you sure want to send '%1' to the Recycle Bin?</source>
        <translation>'%1' をごみ箱に移動しますか?</translation>
    </message>
    <message>
        <source>Confirm File Delete</source>
        <translation>ファイル削除の確認</translation>
    </message>
    <message>
        <source>Cannot move '%1' to the Recycle Bin.</source>
        <translation>'%1' をごみ箱に移動できません。</translation>
    </message>
    <message>
        <source>The file ends in the middle of its data.</source>
        <translation>ファイルがデータの途中で終わっています。</translation>
    </message>
    <message>
        <source>The file is not of the expected kind.</source>
        <translation>ファイルの形式が違います。</translation>
    </message>
    <message>
        <source>The file was written by a version of the program that this one does not know.</source>
        <translation>このプログラムが知らないバージョンで書かれたファイルです。</translation>
    </message>
    <message>
        <source>The file could not be read or written.</source>
        <translation>ファイルを読み書きできませんでした。</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>フォルダがありません。</translation>
    </message>
    <message>
        <source>Access to the folder or the file was denied.</source>
        <translation>フォルダまたはファイルへのアクセスが拒否されました。</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>ディスクがいっぱいです。</translation>
    </message>
    <message>
        <source>The disk can only be read.</source>
        <translation>ディスクは読み取り専用です。</translation>
    </message>
    <message>
        <source>The file name is too long.</source>
        <translation>ファイル名が長すぎます。</translation>
    </message>
    <message>
        <source>A folder of that name is in the way.</source>
        <translation>同じ名前のフォルダがあります。</translation>
    </message>
    <message>
        <source>The system reported error %1.</source>
        <translation>システムがエラー %1 を報告しました。</translation>
    </message>
</context>
<context>
    <name>CGraphEditorView</name>
    <message>
        <source>&amp;Response Viewer</source>
        <translation>レスポンスビュー(&amp;R)</translation>
    </message>
</context>
<context>
    <name>CEQView</name>
    <message>
        <source>&amp;Options</source>
        <translation>オプション(&amp;O)</translation>
    </message>
    <message>
        <source>Freq. (Hz)</source>
        <translation>Freq. (Hz)</translation>
    </message>
    <message>
        <source>Gain (dB)</source>
        <translation>Gain (dB)</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>On/Off</source>
        <translation>On/Off</translation>
    </message>
    <message>
        <source>Scale...</source>
        <translation>スケール...</translation>
    </message>
    <message>
        <source>&amp;Q-Display </source>
        <translation>Q表示(&amp;Q) </translation>
    </message>
    <message>
        <source>&amp;Value</source>
        <translation>値(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Octave Band</source>
        <translation>オクターブバンド(&amp;O)</translation>
    </message>
    <message>
        <source>Fine &amp;Resolution </source>
        <translation>詳細分解能(&amp;R) </translation>
    </message>
    <message>
        <source>&amp;Frequency</source>
        <translation>周波数(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Gain</source>
        <translation>ゲイン(&amp;G)</translation>
    </message>
</context>
<context>
    <name>CFBSView</name>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>&amp;Scale...</source>
        <translation>スケール(&amp;S)...</translation>
    </message>
    <message>
        <source>DYNAMIC Mode</source>
        <translation>DYNAMIC Mode</translation>
    </message>
    <message>
        <source>AUTO Start</source>
        <translation>AUTO Start</translation>
    </message>
    <message>
        <source>AUTO : DYNAMIC</source>
        <translation>AUTO : DYNAMIC</translation>
    </message>
    <message>
        <source>Clear DYNAMIC</source>
        <translation>Clear DYNAMIC</translation>
    </message>
    <message>
        <source>Clear AUTO</source>
        <translation>Clear AUTO</translation>
    </message>
</context>
<context>
    <name>CFBSRunDlg</name>
    <message>
        <source>FBS</source>
        <translation>FBS</translation>
    </message>
    <message>
        <source>Auto mode is running.</source>
        <translation>オートモードを実行中です。</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>CScaleDlg</name>
    <message>
        <source>Scale</source>
        <translation>スケール</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>周波数 (Hz)</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>最小</translation>
    </message>
    <message>
        <source>Max.</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>上限</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>下限</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>ステップ</translation>
    </message>
    <message>
        <source>Amplitude (dB)</source>
        <translation>振幅 (dB)</translation>
    </message>
    <message>
        <source>Phase (deg.)</source>
        <translation>位相 (deg.)</translation>
    </message>
    <message>
        <source>Group Delay (ms)</source>
        <translation>群遅延 (ms)</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>振幅</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>位相</translation>
    </message>
    <message>
        <source>Group Delay</source>
        <translation>群遅延</translation>
    </message>
    <message>
        <source>Top (dB)</source>
        <translation>上限 (dB)</translation>
    </message>
    <message>
        <source>Bottom (dB)</source>
        <translation>下限 (dB)</translation>
    </message>
    <message>
        <source>Step (dB)</source>
        <translation>ステップ (dB)</translation>
    </message>
    <message>
        <source>Top (deg.)</source>
        <translation>上限 (deg.)</translation>
    </message>
    <message>
        <source>Bottom (deg.)</source>
        <translation>下限 (deg.)</translation>
    </message>
    <message>
        <source>Step (deg.)</source>
        <translation>ステップ (deg.)</translation>
    </message>
    <message>
        <source>Top (ms)</source>
        <translation>上限 (ms)</translation>
    </message>
    <message>
        <source>Bottom (ms)</source>
        <translation>下限 (ms)</translation>
    </message>
    <message>
        <source>Step (ms)</source>
        <translation>ステップ (ms)</translation>
    </message>
</context>
<context>
    <name>CGraphPoint</name>
    <message>
        <source>&amp;Through</source>
        <translation>&amp;Through</translation>
    </message>
    <message>
        <source>&amp;PEQ</source>
        <translation>&amp;PEQ</translation>
    </message>
    <message>
        <source>&amp;HPF (6 dB)</source>
        <translation>&amp;HPF (6 dB)</translation>
    </message>
    <message>
        <source>HP&amp;F (12 dB)</source>
        <translation>HP&amp;F (12 dB)</translation>
    </message>
    <message>
        <source>LPF (&amp;6 dB)</source>
        <translation>LPF (&amp;6 dB)</translation>
    </message>
    <message>
        <source>LPF (&amp;12 dB)</source>
        <translation>LPF (&amp;12 dB)</translation>
    </message>
    <message>
        <source>H&amp;igh Shelving</source>
        <translation>H&amp;igh Shelving</translation>
    </message>
    <message>
        <source>L&amp;ow Shelving</source>
        <translation>L&amp;ow Shelving</translation>
    </message>
    <message>
        <source>Horn &amp;EQ</source>
        <translation>Horn &amp;EQ</translation>
    </message>
    <message>
        <source>&amp;Notch</source>
        <translation>&amp;Notch</translation>
    </message>
    <message>
        <source>&amp;All Pass</source>
        <translation>&amp;All Pass</translation>
    </message>
    <message>
        <source>O&amp;ff</source>
        <translation>O&amp;ff</translation>
    </message>
    <message>
        <source>&amp;On</source>
        <translation>&amp;On</translation>
    </message>
</context>
<context>
    <name>CFrequencySettingDlg</name>
    <message>
        <source>Frequency Setting</source>
        <translation>Frequency Setting</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frequency (Hz)</translation>
    </message>
</context>
<context>
    <name>CGainSettingDlg</name>
    <message>
        <source>Gain Setting</source>
        <translation>Gain Setting</translation>
    </message>
    <message>
        <source>Gain (dB)</source>
        <translation>Gain (dB)</translation>
    </message>
</context>
<context>
    <name>CValueDlg</name>
    <message>
        <source>Please enter a number.</source>
        <translation>数値を入力してください。</translation>
    </message>
</context>
<context>
    <name>CValueEntryDlg</name>
    <message>
        <source>Please enter an integer.</source>
        <translation>整数を入力してください。</translation>
    </message>
</context>
<context>
    <name>CFaderCtrl</name>
    <message>
        <source>Fader</source>
        <translation>フェーダー</translation>
    </message>
</context>
<context>
    <name>CDynFormView</name>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Inf. : 1</source>
        <translation>∞ : 1</translation>
    </message>
    <message>
        <source>Target Level</source>
        <translation>ターゲットレベル</translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation>レベル (dB)</translation>
    </message>
    <message>
        <source>Max Gain Setting</source>
        <translation>最大ゲイン設定</translation>
    </message>
    <message>
        <source>Gain (dB)</source>
        <translation>ゲイン (dB)</translation>
    </message>
    <message>
        <source>Threshold Setting</source>
        <translation>スレッショルド設定</translation>
    </message>
    <message>
        <source>Thresh (dB)</source>
        <translation>スレッショルド (dB)</translation>
    </message>
    <message>
        <source>Gain Setting</source>
        <translation>ゲイン設定</translation>
    </message>
</context>
<context>
    <name>CDynTableView</name>
    <message>
        <source>Threshold (dB)</source>
        <translation>Threshold (dB)</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Ratio</translation>
    </message>
    <message>
        <source>Attack (ms)</source>
        <translation>Attack (ms)</translation>
    </message>
    <message>
        <source>Release (ms)</source>
        <translation>Release (ms)</translation>
    </message>
    <message>
        <source>Gain (dB)</source>
        <translation>Gain (dB)</translation>
    </message>
    <message>
        <source>On/Off</source>
        <translation>On/Off</translation>
    </message>
    <message>
        <source>Target Level (dB)</source>
        <translation>Target Level (dB)</translation>
    </message>
    <message>
        <source>Max Gain (dB)</source>
        <translation>Max Gain (dB)</translation>
    </message>
    <message>
        <source>Target Level Setting</source>
        <translation>ターゲットレベル設定</translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation>レベル (dB)</translation>
    </message>
</context>
<context>
    <name>CCGView2</name>
    <message>
        <source>Target Level (dB)</source>
        <translation>Target Level (dB)</translation>
    </message>
    <message>
        <source>Max Gain (dB)</source>
        <translation>Max Gain (dB)</translation>
    </message>
    <message>
        <source>Attack (ms)</source>
        <translation>Attack (ms)</translation>
    </message>
    <message>
        <source>Release (ms)</source>
        <translation>Release (ms)</translation>
    </message>
    <message>
        <source>On/Off</source>
        <translation>On/Off</translation>
    </message>
    <message>
        <source>Threshold (dB)</source>
        <translation>Threshold (dB)</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Ratio</translation>
    </message>
    <message>
        <source>Gain (dB)</source>
        <translation>Gain (dB)</translation>
    </message>
</context>
<context>
    <name>CDynGraphWnd</name>
    <message>
        <source>Dynamics curve</source>
        <translation>ダイナミクスカーブ</translation>
    </message>
    <message>
        <source>IN</source>
        <translation>IN</translation>
    </message>
    <message>
        <source>OUT</source>
        <translation>OUT</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
</context>
<context>
    <name>CUnitPrintOut</name>
    <message>
        <source>Unit ID</source>
        <translation>ユニット ID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>タイプ</translation>
    </message>
    <message>
        <source>ID = %1</source>
        <translation>ID = %1</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>チャンネル</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>メモリー</translation>
    </message>
    <message>
        <source>Cross Fade(Sec)</source>
        <translation>クロスフェード時間(秒)</translation>
    </message>
    <message>
        <source>Input Module</source>
        <translation>入力モジュール</translation>
    </message>
    <message>
        <source>Output Module</source>
        <translation>出力モジュール</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>スロット %1</translation>
    </message>
    <message>
        <source>External Control Input</source>
        <translation>外部制御入力</translation>
    </message>
    <message>
        <source>External Control Output</source>
        <translation>外部制御出力</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>機能</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>パラメーター</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>コントロール</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>ポジション</translation>
    </message>
    <message>
        <source>Channel Select</source>
        <translation>チャンネル選択</translation>
    </message>
    <message>
        <source>Pin %1</source>
        <translation>ピン %1</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>入力</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>出力</translation>
    </message>
    <message>
        <source>Input %1</source>
        <translation>入力 %1</translation>
    </message>
    <message>
        <source>Output %1</source>
        <translation>出力 %1</translation>
    </message>
    <message>
        <source>Memory %1</source>
        <translation>メモリー %1</translation>
    </message>
</context>
<context>
    <name>CPrtPage</name>
    <message>
        <source> Memory </source>
        <translation> メモリー </translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>すべて(&amp;A)</translation>
    </message>
    <message>
        <source>Se&amp;lected</source>
        <translation>選択(&amp;L)</translation>
    </message>
    <message>
        <source>Memory %1</source>
        <translation>メモリー %1</translation>
    </message>
    <message>
        <source>Do &amp;not print the default values</source>
        <translation>初期値は印刷しない(&amp;N)</translation>
    </message>
</context>
<context>
    <name>CPrintSheet</name>
    <message>
        <source>Print Area</source>
        <translation>印刷範囲</translation>
    </message>
    <message>
        <source>Select Printing Area</source>
        <translation>印刷範囲の選択</translation>
    </message>
</context>
<context>
    <name>CPageSettingsDlg</name>
    <message>
        <source>Page Settings</source>
        <translation>ページ設定</translation>
    </message>
    <message>
        <source>Margin(mm)</source>
        <translation>余白(mm)</translation>
    </message>
    <message>
        <source>&amp;Left:</source>
        <translation>左(&amp;L):</translation>
    </message>
    <message>
        <source>&amp;Top:</source>
        <translation>上(&amp;T):</translation>
    </message>
    <message>
        <source>&amp;Bottom:</source>
        <translation>下(&amp;B):</translation>
    </message>
</context>
<context>
    <name>CMiraPtrView</name>
    <message>
        <source>Print Preview</source>
        <translation>印刷プレビュー</translation>
    </message>
</context>
<context>
    <name>CAutomixStripView</name>
    <message>
        <source>Gate Threshold (dB)</source>
        <comment>value dialog</comment>
        <translation>ゲート スレッショルド (dB)</translation>
    </message>
    <message>
        <source>Gate Hysteresis (dB)</source>
        <comment>value dialog</comment>
        <translation>ゲート ヒステリシス (dB)</translation>
    </message>
    <message>
        <source>Gate Depth (dB)</source>
        <comment>value dialog</comment>
        <translation>ゲート デプス (dB)</translation>
    </message>
    <message>
        <source>Ducker Priority Level</source>
        <comment>value dialog</comment>
        <translation>ダッカー 優先レベル</translation>
    </message>
    <message>
        <source>Ducker Depth (dB)</source>
        <comment>value dialog</comment>
        <translation>ダッカー デプス (dB)</translation>
    </message>
    <message>
        <source>Automix Group</source>
        <translation>Automix Group</translation>
    </message>
    <message>
        <source>Level Attack (ms)</source>
        <translation>Level Attack (ms)</translation>
    </message>
    <message>
        <source>Level Release (ms)</source>
        <translation>Level Release (ms)</translation>
    </message>
    <message>
        <source>Gate Threshold (dB)</source>
        <translation>Gate Threshold (dB)</translation>
    </message>
    <message>
        <source>Threshold Setting</source>
        <translation>スレッショルド設定</translation>
    </message>
    <message>
        <source>Gate Hysteresis (dB)</source>
        <translation>Gate Hysteresis (dB)</translation>
    </message>
    <message>
        <source>Hysteresis Setting</source>
        <translation>ヒステリシス設定</translation>
    </message>
    <message>
        <source>Gate Depth (dB)</source>
        <translation>Gate Depth (dB)</translation>
    </message>
    <message>
        <source>Depth Setting</source>
        <translation>デプス設定</translation>
    </message>
    <message>
        <source>Gate Hold (ms)</source>
        <translation>Gate Hold (ms)</translation>
    </message>
    <message>
        <source>Gate Attack (ms)</source>
        <translation>Gate Attack (ms)</translation>
    </message>
    <message>
        <source>Gate Release (ms)</source>
        <translation>Gate Release (ms)</translation>
    </message>
    <message>
        <source>Gate On/Off</source>
        <translation>Gate On/Off</translation>
    </message>
    <message>
        <source>Ducker Priority Level</source>
        <translation>Ducker Priority Level</translation>
    </message>
    <message>
        <source>Level Setting</source>
        <translation>レベル設定</translation>
    </message>
    <message>
        <source>Ducker Depth (dB)</source>
        <translation>Ducker Depth (dB)</translation>
    </message>
    <message>
        <source>Ducker Attack (ms)</source>
        <translation>Ducker Attack (ms)</translation>
    </message>
    <message>
        <source>Ducker Release (ms)</source>
        <translation>Ducker Release (ms)</translation>
    </message>
    <message>
        <source>Ducker On/Off</source>
        <translation>Ducker On/Off</translation>
    </message>
    <message>
        <source>NOM On/Off</source>
        <translation>NOM On/Off</translation>
    </message>
    <message>
        <source>Group %1</source>
        <translation>Group %1</translation>
    </message>
    <message>
        <source>NOM Attenuation</source>
        <translation>NOM Attenuation</translation>
    </message>
    <message>
        <source>Gate Close</source>
        <translation>Gate Close</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Group &amp;%1</source>
        <translation>Group &amp;%1</translation>
    </message>
    <message>
        <source>NOM Setting</source>
        <translation>NOM 設定</translation>
    </message>
    <message>
        <source>NOM Attenuation</source>
        <comment>value dialog</comment>
        <translation>NOM アッテネーション</translation>
    </message>
</context>
<context>
    <name>CGateGraphWnd</name>
    <message>
        <source>Gate curve</source>
        <translation>ゲートカーブ</translation>
    </message>
    <message>
        <source>IN</source>
        <translation>IN</translation>
    </message>
    <message>
        <source>OUT</source>
        <translation>OUT</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
</context>
<context>
    <name>CAdminLogonDlg</name>
    <message>
        <source>Administrator Logon</source>
        <translation>管理者ログオン</translation>
    </message>
    <message>
        <source>Enter password</source>
        <translation>パスワードを入力してください。</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>パスワード(&amp;P):</translation>
    </message>
    <message>
        <source>The password is not correct.</source>
        <translation>パスワードが正しくありません。</translation>
    </message>
    <message>
        <source>The administrator password of this document was saved in a form that this program cannot check.
You work as operator.</source>
        <translation>このドキュメントの管理者パスワードはこのプログラムでは確認できない形式で保存されています。
オペレーターとして作業します。</translation>
    </message>
</context>
<context>
    <name>CAdminPasswordDlg</name>
    <message>
        <source>Password for Administrator</source>
        <translation>管理者パスワード</translation>
    </message>
    <message>
        <source>Password is 16 characters or less.</source>
        <translation>パスワードは半角16文字以内です。</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>パスワード(&amp;P):</translation>
    </message>
    <message>
        <source>&amp;Confirm
Password:</source>
        <translation>確認用(&amp;C)
パスワード:</translation>
    </message>
</context>
<context>
    <name>CLevelCombo</name>
    <message>
        <source>Memory</source>
        <translation>メモリー</translation>
    </message>
    <message>
        <source>All changes are permitted.</source>
        <translation>すべての変更を許可します。</translation>
    </message>
    <message>
        <source>The operator is restricted from changing. The change in the security setting is possible.</source>
        <translation>オペレーターの変更を制限します。セキュリティ設定の変更は可能です。</translation>
    </message>
    <message>
        <source>The operator is restricted from changing all.</source>
        <translation>オペレーターのすべての変更を制限します。</translation>
    </message>
    <message>
        <source>Changes other than the security setting by the administrator are restricted.</source>
        <translation>管理者によるセキュリティ設定以外の変更を制限します。</translation>
    </message>
    <message>
        <source>The security setting is done according to the memory.</source>
        <translation>メモリーごとにセキュリティを設定します。</translation>
    </message>
</context>
<context>
    <name>CSecuritySettingsDlg</name>
    <message>
        <source>&amp;Enable User Level</source>
        <translation>ユーザーレベルを有効にする(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Password for Administrator</source>
        <translation>管理者パスワード(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Memory</source>
        <translation>メモリー(&amp;M)</translation>
    </message>
    <message>
        <source>Security Settings</source>
        <translation>セキュリティ設定</translation>
    </message>
    <message>
        <source> Restricted Settings </source>
        <translation> 制限する設定 </translation>
    </message>
    <message>
        <source>Crossover combination settings</source>
        <translation>クロスオーバ・コンビネーション設定</translation>
    </message>
    <message>
        <source>Stereo link settings /
 Fader group settings</source>
        <translation>ステレオリンク設定 /
 フェーダーグループ設定</translation>
    </message>
    <message>
        <source>NOM Attenuation settings</source>
        <translation>NOM アッテネーション設定</translation>
    </message>
    <message>
        <source>Naming</source>
        <translation>名称設定</translation>
    </message>
    <message>
        <source>Storing Memories</source>
        <translation>メモリーのストア</translation>
    </message>
    <message>
        <source>The password could not be set.</source>
        <translation>パスワードを設定できませんでした。</translation>
    </message>
</context>
<context>
    <name>CStoreRestrictionDlg</name>
    <message>
        <source>Restriction of store</source>
        <translation>ストアの制限</translation>
    </message>
    <message>
        <source>Memory %1</source>
        <translation>メモリー %1</translation>
    </message>
</context>
<context>
    <name>CMuteAllView</name>
    <message>
        <source>Mute All</source>
        <translation>全ミュート</translation>
    </message>
</context>
<context>
    <name>CMuteAllViewBar</name>
    <message>
        <source>Mute All</source>
        <translation>全ミュート</translation>
    </message>
</context>
<context>
    <name>CLevelView</name>
    <message>
        <source>Level Monitor View</source>
        <translation>レベルモニタービュー</translation>
    </message>
</context>
<context>
    <name>CLevelMonitorBar</name>
    <message>
        <source>Level Monitor View</source>
        <translation>レベルモニタービュー</translation>
    </message>
</context>
<context>
    <name>CGainView</name>
    <message>
        <source>Grouping %1</source>
        <translation>グループ %1</translation>
    </message>
    <message>
        <source>Group trim %1</source>
        <translation>グループトリム %1</translation>
    </message>
    <message>
        <source>Fader %1</source>
        <translation>フェーダー %1</translation>
    </message>
    <message>
        <source>Fader level %1</source>
        <translation>フェーダーレベル %1</translation>
    </message>
    <message>
        <source>On/Off %1</source>
        <translation>オン/オフ %1</translation>
    </message>
    <message>
        <source>Grouping</source>
        <translation>Grouping</translation>
    </message>
    <message>
        <source>GrTrim</source>
        <translation>GrTrim</translation>
    </message>
    <message>
        <source>Fader (dB)</source>
        <translation>Fader (dB)</translation>
    </message>
    <message>
        <source>On/Off</source>
        <translation>On/Off</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Ch %1</source>
        <translation>Ch %1</translation>
    </message>
    <message>
        <source>GrTrim Setting</source>
        <translation>GrTrim 設定</translation>
    </message>
    <message>
        <source>GrTrim (dB)</source>
        <translation>GrTrim (dB)</translation>
    </message>
    <message>
        <source>Set &amp;Grouping</source>
        <translation>Set &amp;Grouping</translation>
    </message>
    <message>
        <source>&amp;Release Grouping</source>
        <translation>&amp;Release Grouping</translation>
    </message>
</context>
<context>
    <name>CFaderSettingDlg</name>
    <message>
        <source>Fader (dB)</source>
        <translation>フェーダー (dB)</translation>
    </message>
    <message>
        <source>Fader Setting</source>
        <translation>フェーダー設定</translation>
    </message>
</context>
<context>
    <name>CMatrixView</name>
    <message>
        <source>Level (dB)</source>
        <translation>レベル (dB)</translation>
    </message>
    <message>
        <source>Numerical</source>
        <translation>数値表示</translation>
    </message>
    <message>
        <source>Crosspoint level</source>
        <translation>クロスポイントレベル</translation>
    </message>
    <message>
        <source>-Inf.</source>
        <translation>-∞</translation>
    </message>
</context>
<context>
    <name>CCrosspointGrid</name>
    <message>
        <source>Crosspoints</source>
        <translation>クロスポイント</translation>
    </message>
</context>
<context>
    <name>CTrimView</name>
    <message>
        <source>Gain (dB)</source>
        <translation>ゲイン (dB)</translation>
    </message>
    <message>
        <source>Polarity</source>
        <translation>極性</translation>
    </message>
    <message>
        <source>Trim %1</source>
        <translation>トリム %1</translation>
    </message>
    <message>
        <source>Polarity %1</source>
        <translation>極性 %1</translation>
    </message>
    <message>
        <source>Inverse</source>
        <translation>反転</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>正相</translation>
    </message>
    <message>
        <source>Gain Setting</source>
        <translation>ゲイン設定</translation>
    </message>
</context>
<context>
    <name>CFaderGrpView</name>
    <message>
        <source>GrTrim</source>
        <translation>GrTrim</translation>
    </message>
    <message>
        <source>Group trim %1</source>
        <translation>グループトリム %1</translation>
    </message>
    <message>
        <source>GrTrim Setting</source>
        <translation>GrTrim 設定</translation>
    </message>
    <message>
        <source>GrTrim (dB)</source>
        <translation>GrTrim (dB)</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>Version</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Q-530 PC Software Version  %1</source>
        <translation>Q-530 PC ソフトウェアバージョン  %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CMemoryListBox</name>
    <message>
        <source> (Protected)</source>
        <translation> (ストア制限)</translation>
    </message>
</context>
<context>
    <name>CMemorySelectView</name>
    <message>
        <source>&amp;Store</source>
        <translation>ストア(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>切替(&amp;C)</translation>
    </message>
    <message>
        <source>Crossfade
Time(Sec)</source>
        <translation>クロスフェード
時間(秒)</translation>
    </message>
    <message>
        <source>&amp;Trash</source>
        <translation>破棄(&amp;T)</translation>
    </message>
</context>
<context>
    <name>CCrossfadeDlg</name>
    <message>
        <source>Crossfade time settings</source>
        <translation>クロスフェード時間設定</translation>
    </message>
    <message>
        <source>All Memory:</source>
        <translation>全メモリー:</translation>
    </message>
    <message>
        <source>Memory %1:</source>
        <translation>メモリー %1:</translation>
    </message>
</context>
<context>
    <name>CContactDlg</name>
    <message>
        <source>Function</source>
        <translation>機能</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>パラメーター</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>コントロール</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>ポジション</translation>
    </message>
    <message>
        <source>Channel/Contact</source>
        <translation>チャンネル/接点</translation>
    </message>
    <message>
        <source>Ch%1</source>
        <translation>Ch%1</translation>
    </message>
    <message>
        <source>Pin %1 - %2</source>
        <translation>ピン %1 - %2</translation>
    </message>
    <message>
        <source>Pin %1</source>
        <translation>ピン %1</translation>
    </message>
    <message>
        <source>In %1</source>
        <translation>In %1</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>パルス</translation>
    </message>
    <message>
        <source>Make</source>
        <translation>メイク</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>入力</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>出力</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>スロット %1</translation>
    </message>
    <message>
        <source>Memory %1</source>
        <translation>メモリー %1</translation>
    </message>
    <message>
        <source>Contact Input %1</source>
        <translation>接点入力 %1</translation>
    </message>
    <message>
        <source>&amp;Make</source>
        <translation>メイク(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Pulse</source>
        <translation>パルス(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Input</source>
        <translation>入力(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Output</source>
        <translation>出力(&amp;O)</translation>
    </message>
    <message>
        <source>SLOT %1</source>
        <translation>スロット %1</translation>
    </message>
</context>
<context>
    <name>CContactInDlg</name>
    <message>
        <source>Contact Input settings</source>
        <translation>接点入力設定</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>メモリー</translation>
    </message>
    <message>
        <source>Volume Up</source>
        <translation>ボリュームアップ</translation>
    </message>
    <message>
        <source>Volume Down</source>
        <translation>ボリュームダウン</translation>
    </message>
    <message>
        <source>Channel On/Off</source>
        <translation>チャンネル オン/オフ</translation>
    </message>
    <message>
        <source>Line input</source>
        <translation>ライン入力</translation>
    </message>
    <message>
        <source>&amp;None</source>
        <translation>なし(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Memory</source>
        <translation>メモリー(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Volume Up   /  Volume Down</source>
        <translation>ボリュームアップ / ボリュームダウン(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Channel On/Off</source>
        <translation>チャンネル オン/オフ(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Line input</source>
        <translation>ライン入力(&amp;L)</translation>
    </message>
</context>
<context>
    <name>CContactOutDlg</name>
    <message>
        <source>Contact Output settings</source>
        <translation>接点出力設定</translation>
    </message>
    <message>
        <source>Break</source>
        <translation>ブレイク</translation>
    </message>
    <message>
        <source>Make</source>
        <translation>メイク</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>メモリー</translation>
    </message>
    <message>
        <source>Channel On/Off</source>
        <translation>チャンネル オン/オフ</translation>
    </message>
    <message>
        <source>Contact Input</source>
        <translation>接点入力</translation>
    </message>
    <message>
        <source>Line input</source>
        <translation>ライン入力</translation>
    </message>
    <message>
        <source>&amp;Break</source>
        <translation>ブレイク(&amp;B)</translation>
    </message>
    <message>
        <source>M&amp;ake</source>
        <translation>メイク(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Memory</source>
        <translation>メモリー(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Channel On/Off</source>
        <translation>チャンネル オン/オフ(&amp;C)</translation>
    </message>
    <message>
        <source>C&amp;ontact Input</source>
        <translation>接点入力(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Line input</source>
        <translation>ライン入力(&amp;L)</translation>
    </message>
</context>
<context>
    <name>CNamesDlg</name>
    <message>
        <source>Names</source>
        <translation>名称設定</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>ユニット</translation>
    </message>
    <message>
        <source>Input %1</source>
        <translation>入力 %1</translation>
    </message>
    <message>
        <source>Output %1</source>
        <translation>出力 %1</translation>
    </message>
</context>
<context>
    <name>CMemoryNamesDlg</name>
    <message>
        <source>Name Memories</source>
        <translation>メモリー名称設定</translation>
    </message>
    <message>
        <source>%1:</source>
        <translation>%1:</translation>
    </message>
</context>
<context>
    <name>CVersionDlg</name>
    <message>
        <source>Q-530 Version</source>
        <translation>Q-530 バージョン</translation>
    </message>
    <message>
        <source>Loader</source>
        <translation>ローダー</translation>
    </message>
    <message>
        <source>DSP</source>
        <translation>DSP</translation>
    </message>
    <message>
        <source>CPU</source>
        <translation>CPU</translation>
    </message>
</context>
<context>
    <name>CProtectDlg</name>
    <message>
        <source>Protect</source>
        <translation>プロテクト</translation>
    </message>
    <message>
        <source>Protect Settings</source>
        <translation>プロテクト設定</translation>
    </message>
    <message>
        <source>UNLOCK</source>
        <translation>アンロック</translation>
    </message>
    <message>
        <source>LOCK</source>
        <translation>ロック</translation>
    </message>
    <message>
        <source>All keys</source>
        <translation>全キー</translation>
    </message>
    <message>
        <source>UTILITY</source>
        <translation>UTILITY</translation>
    </message>
    <message>
        <source>PRESET</source>
        <translation>PRESET</translation>
    </message>
    <message>
        <source>CHG PARAM</source>
        <translation>CHG PARAM</translation>
    </message>
    <message>
        <source>CURSOR</source>
        <translation>CURSOR</translation>
    </message>
    <message>
        <source>LOAD</source>
        <translation>LOAD</translation>
    </message>
    <message>
        <source>INPUT</source>
        <translation>INPUT</translation>
    </message>
    <message>
        <source>OUTPUT</source>
        <translation>OUTPUT</translation>
    </message>
    <message>
        <source>SELECT</source>
        <translation>SELECT</translation>
    </message>
    <message>
        <source>EFFECT KEY</source>
        <translation>EFFECT KEY</translation>
    </message>
    <message>
        <source>Utility key</source>
        <translation>ユーティリティキー</translation>
    </message>
    <message>
        <source>Preset key</source>
        <translation>プリセットキー</translation>
    </message>
    <message>
        <source>Setting knob / Function ON/OFF key /  Input and Output channel selector keys</source>
        <translation>設定ノブ / ファンクション ON/OFF キー / 入出力チャンネルセレクターキー</translation>
    </message>
    <message>
        <source>Screen shift keys</source>
        <translation>画面切替キー</translation>
    </message>
    <message>
        <source>Preset memory selector keys</source>
        <translation>プリセットメモリーセレクターキー</translation>
    </message>
    <message>
        <source>Input volume control / Input channel ON/OFF key</source>
        <translation>入力ボリューム / 入力チャンネル ON/OFF キー</translation>
    </message>
    <message>
        <source>Output volume control / Output channel ON/OFF key</source>
        <translation>出力ボリューム / 出力チャンネル ON/OFF キー</translation>
    </message>
    <message>
        <source>Input channel selector keys / Output channel selector keys / Microphone bus selector key </source>
        <translation>入力チャンネルセレクターキー / 出力チャンネルセレクターキー / マイクバスセレクターキー</translation>
    </message>
    <message>
        <source>Effect key</source>
        <translation>エフェクトキー</translation>
    </message>
</context>
<context>
    <name>CLevelSettingDlg</name>
    <message>
        <source>Level Setting</source>
        <translation>レベル設定</translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation>レベル (dB)</translation>
    </message>
</context>
<context>
    <name>CDelayTimeDlg</name>
    <message>
        <source>Delay</source>
        <translation>ディレイ</translation>
    </message>
    <message>
        <source>Time (ms)</source>
        <translation>時間 (ms)</translation>
    </message>
</context>
<context>
    <name>CDelayDistanceDlg</name>
    <message>
        <source>Delay</source>
        <translation>ディレイ</translation>
    </message>
    <message>
        <source>Distance (meters)</source>
        <translation>距離 (メートル)</translation>
    </message>
    <message>
        <source>Distance (inches)</source>
        <translation>距離 (インチ)</translation>
    </message>
    <message>
        <source>Distance (feet)</source>
        <translation>距離 (フィート)</translation>
    </message>
</context>
<context>
    <name>CDelayOptionsDlg</name>
    <message>
        <source>Delay Options</source>
        <translation>ディレイオプション</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距離</translation>
    </message>
    <message>
        <source>&amp;meters</source>
        <translation>メートル(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;inches</source>
        <translation>インチ(&amp;I)</translation>
    </message>
    <message>
        <source>f&amp;eet</source>
        <translation>フィート(&amp;E)</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>温度</translation>
    </message>
    <message>
        <source>&amp;Centigrade</source>
        <translation>摂氏(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Fahrenheit</source>
        <translation>華氏(&amp;F)</translation>
    </message>
    <message>
        <source>Please enter a number.</source>
        <translation>数値を入力してください。</translation>
    </message>
</context>
<context>
    <name>C3DTabViewBar</name>
    <message>
        <source>Unit View</source>
        <translation>ユニットビュー</translation>
    </message>
    <message>
        <source>Unit Tree</source>
        <translation>ユニットツリー</translation>
    </message>
    <message>
        <source>Unit List</source>
        <translation>ユニットリスト</translation>
    </message>
</context>
<context>
    <name>CCommErrorDlg</name>
    <message>
        <source>Communication Error</source>
        <translation>通信エラー</translation>
    </message>
    <message>
        <source>Communication between the PC and Unit(s) has failed.</source>
        <translation>PC とユニット間の通信に失敗しました。</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>再試行(&amp;R)</translation>
    </message>
</context>
<context>
    <name>CCommSettingsDlg</name>
    <message>
        <source>Comm Settings</source>
        <translation>通信設定</translation>
    </message>
    <message>
        <source>AUTO</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>MANUAL</source>
        <translation>手動</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>ポート</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>通信速度</translation>
    </message>
    <message>
        <source>Time-out (s)</source>
        <translation>タイムアウト(秒)</translation>
    </message>
    <message>
        <source>A default setup is changed</source>
        <translation>デフォルト設定を変更する</translation>
    </message>
    <message>
        <source>Please enter an integer between 0 and 60.</source>
        <translation>0 から 60 までの整数を入力してください。</translation>
    </message>
    <message>
        <source>Further ports</source>
        <translation>追加ポート</translation>
    </message>
    <message>
        <source>Serial devices the system does not list, separated by ";". The first is COM201, the next COM202, and so on.</source>
        <translation>システムが一覧に出さないシリアルデバイスを ";" で区切って指定します。最初のものが COM201、次が COM202 となります。</translation>
    </message>
</context>
<context>
    <name>CCommStandbyDlg</name>
    <message>
        <source>Communication</source>
        <translation>通信</translation>
    </message>
    <message>
        <source>Communication in standby mode</source>
        <translation>通信待機中</translation>
    </message>
    <message>
        <source>&amp;Disconnect</source>
        <translation>切断(&amp;D)</translation>
    </message>
</context>
<context>
    <name>CCommStatusDlg</name>
    <message>
        <source>Slot - PC</source>
        <translation>スロット - PC</translation>
    </message>
    <message>
        <source>Slot - Unit</source>
        <translation>スロット - ユニット</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>スロット %1</translation>
    </message>
    <message>
        <source>PC &gt;&gt; Unit</source>
        <translation>PC &gt;&gt; ユニット</translation>
    </message>
    <message>
        <source>Unit &gt;&gt; PC</source>
        <translation>ユニット &gt;&gt; PC</translation>
    </message>
    <message>
        <source>Names&amp;Options </source>
        <translation>名称とオプション </translation>
    </message>
    <message>
        <source>Edit Data</source>
        <translation>エディットデータ</translation>
    </message>
    <message>
        <source>Current Memory No.</source>
        <translation>現在のメモリー番号</translation>
    </message>
    <message>
        <source>Memory %1 </source>
        <translation>メモリー %1 </translation>
    </message>
    <message>
        <source>Factory Initial Settings</source>
        <translation>工場出荷時設定</translation>
    </message>
    <message>
        <source>Communication Status</source>
        <translation>通信状態</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>ユニット</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Date-PC</source>
        <translation>日付-PC</translation>
    </message>
    <message>
        <source>Date-Unit</source>
        <translation>日付-ユニット</translation>
    </message>
    <message>
        <source>&amp;PC &gt;&gt; Unit</source>
        <translation>PC &gt;&gt; ユニット(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Unit &gt;&gt; PC</source>
        <translation>ユニット &gt;&gt; PC(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>更新(&amp;A)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>&amp;Complete</source>
        <translation>完了(&amp;C)</translation>
    </message>
    <message>
        <source>Memory %1</source>
        <translation>メモリー %1</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>確認中...</translation>
    </message>
    <message>
        <source>Identical</source>
        <translation>同一</translation>
    </message>
    <message>
        <source>Different</source>
        <translation>相違</translation>
    </message>
    <message>
        <source>No Unit</source>
        <translation>ユニットなし</translation>
    </message>
    <message>
        <source>Error-UnitType</source>
        <translation>エラー-ユニットタイプ</translation>
    </message>
    <message>
        <source>Error-Version</source>
        <translation>エラー-バージョン</translation>
    </message>
    <message>
        <source>Error-Module</source>
        <translation>エラー-モジュール</translation>
    </message>
    <message>
        <source>Update...</source>
        <translation>更新中...</translation>
    </message>
    <message>
        <source>Complete!</source>
        <translation>完了!</translation>
    </message>
    <message>
        <source> %1 - All Memories </source>
        <translation> %1 - 全メモリー </translation>
    </message>
</context>
<context>
    <name>CDisconnectingDlg</name>
    <message>
        <source>Communication</source>
        <translation>通信</translation>
    </message>
    <message>
        <source>Now disconnecting...</source>
        <translation>切断しています...</translation>
    </message>
</context>
<context>
    <name>CMiraSubFrame</name>
    <message>
        <source>Response View</source>
        <translation>レスポンスビュー</translation>
    </message>
    <message>
        <source>Contents View</source>
        <translation>コンテンツビュー</translation>
    </message>
</context>
<context>
    <name>CScanPortDlg</name>
    <message>
        <source>TCP/IP Socket</source>
        <translation>TCP/IP ソケット</translation>
    </message>
    <message>
        <source>Scanning CommPort</source>
        <translation>通信ポートを検索しています</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation>中止(&amp;A)</translation>
    </message>
</context>
<context>
    <name>CTcpIpSettingsDlg</name>
    <message>
        <source>Communication over TCP/IP</source>
        <translation>TCP/IPによる通信</translation>
    </message>
    <message>
        <source>Do not use TCP/IP</source>
        <translation>TCP/IPで通信しない</translation>
    </message>
    <message>
        <source>Use TCP/IP</source>
        <translation>TCP/IPで通信する</translation>
    </message>
    <message>
        <source>IP address of the unit</source>
        <translation>相手先IPアドレス</translation>
    </message>
    <message>
        <source>Port number of the unit (256-65535)</source>
        <translation>相手先ポート番号(256～65535)</translation>
    </message>
    <message>
        <source>Please enter an integer between 256 and 65535.</source>
        <translation>256 から 65535 までの整数を入力してください。</translation>
    </message>
</context>
<context>
    <name>CXoverFilterPoint</name>
    <message>
        <source>T&amp;hrough</source>
        <translation>T&amp;hrough</translation>
    </message>
    <message>
        <source>&amp;6 dB</source>
        <translation>&amp;6 dB</translation>
    </message>
    <message>
        <source>1&amp;2 dB Bessel</source>
        <translation>1&amp;2 dB Bessel</translation>
    </message>
    <message>
        <source>12 dB &amp;Butterworth</source>
        <translation>12 dB &amp;Butterworth</translation>
    </message>
    <message>
        <source>12 dB &amp;LinkwitzRiley</source>
        <translation>12 dB &amp;LinkwitzRiley</translation>
    </message>
    <message>
        <source>12 dB &amp;Variable-Q</source>
        <translation>12 dB &amp;Variable-Q</translation>
    </message>
    <message>
        <source>1&amp;8 dB Bessel</source>
        <translation>1&amp;8 dB Bessel</translation>
    </message>
    <message>
        <source>18 dB B&amp;utterworth</source>
        <translation>18 dB B&amp;utterworth</translation>
    </message>
    <message>
        <source>18 dB V&amp;ariable-Q</source>
        <translation>18 dB V&amp;ariable-Q</translation>
    </message>
    <message>
        <source>2&amp;4 dB Bessel</source>
        <translation>2&amp;4 dB Bessel</translation>
    </message>
    <message>
        <source>24 dB Bu&amp;tterworth</source>
        <translation>24 dB Bu&amp;tterworth</translation>
    </message>
    <message>
        <source>24 dB L&amp;inkwitzRiley</source>
        <translation>24 dB L&amp;inkwitzRiley</translation>
    </message>
    <message>
        <source>24 dB Va&amp;riable-Q</source>
        <translation>24 dB Va&amp;riable-Q</translation>
    </message>
</context>
<context>
    <name>CXoverGainPoint</name>
    <message>
        <source>&amp;Normal</source>
        <translation>&amp;Normal</translation>
    </message>
    <message>
        <source>&amp;Inverse</source>
        <translation>&amp;Inverse</translation>
    </message>
</context>
<context>
    <name>CXoverView</name>
    <message>
        <source>Freq. (Hz)</source>
        <translation>Freq. (Hz)</translation>
    </message>
    <message>
        <source>Gain (dB)</source>
        <translation>Gain (dB)</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>Q2</source>
        <translation>Q2</translation>
    </message>
    <message>
        <source>Polarity</source>
        <translation>Polarity</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Inverse</source>
        <translation>Inverse</translation>
    </message>
    <message>
        <source>&amp;Scale...</source>
        <translation>スケール(&amp;S)...</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Channel %1 - Gain</source>
        <translation>Channel %1 - Gain</translation>
    </message>
    <message>
        <source>Channel %1 - HPF</source>
        <translation>Channel %1 - HPF</translation>
    </message>
    <message>
        <source>Channel %1 - LPF</source>
        <translation>Channel %1 - LPF</translation>
    </message>
</context>
<context>
    <name>CModCardView</name>
    <message>
        <source>Channel Status</source>
        <translation>Channel Status</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Fs(Hz)</source>
        <translation>Fs(Hz)</translation>
    </message>
    <message>
        <source>Pre Emphasis</source>
        <translation>Pre Emphasis</translation>
    </message>
</context>
<context>
    <name>CMod2chView</name>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Phantom Power</source>
        <translation>Phantom Power</translation>
    </message>
    <message>
        <source>PAD</source>
        <translation>PAD</translation>
    </message>
</context>
<context>
    <name>CMod4chView</name>
    <message>
        <source>MIX ALL mode</source>
        <translation>MIX ALL mode</translation>
    </message>
    <message>
        <source>SELECT mode</source>
        <translation>SELECT mode</translation>
    </message>
    <message>
        <source>Line Select</source>
        <translation>Line Select</translation>
    </message>
    <message>
        <source>Mode Select</source>
        <translation>Mode Select</translation>
    </message>
</context>
<context>
    <name>CEchoView</name>
    <message>
        <source>Output Gain (dB)</source>
        <translation>Output Gain (dB)</translation>
    </message>
    <message>
        <source>Feedback Ratio (%)</source>
        <translation>Feedback Ratio (%)</translation>
    </message>
    <message>
        <source>Feedback Delay (ms)</source>
        <translation>Feedback Delay (ms)</translation>
    </message>
    <message>
        <source>Pre-Delay (ms)</source>
        <translation>Pre-Delay (ms)</translation>
    </message>
    <message>
        <source>LPF Freq. (Hz)</source>
        <translation>LPF Freq. (Hz)</translation>
    </message>
    <message>
        <source>LPF Q</source>
        <translation>LPF Q</translation>
    </message>
    <message>
        <source>On/Off</source>
        <translation>On/Off</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Gain Setting</source>
        <translation>ゲイン設定</translation>
    </message>
    <message>
        <source>Ratio Setting</source>
        <translation>比率設定</translation>
    </message>
    <message>
        <source>Delay Setting</source>
        <translation>ディレイ設定</translation>
    </message>
    <message>
        <source>LPF Freq.(Hz)</source>
        <translation>LPF 周波数(Hz)</translation>
    </message>
    <message>
        <source>Frequency Setting</source>
        <translation>周波数設定</translation>
    </message>
    <message>
        <source>Output Gain (dB)</source>
        <comment>value dialog</comment>
        <translation>出力ゲイン (dB)</translation>
    </message>
    <message>
        <source>Feedback Ratio (%)</source>
        <comment>value dialog</comment>
        <translation>フィードバック比率 (%)</translation>
    </message>
    <message>
        <source>Feedback Delay (ms)</source>
        <comment>value dialog</comment>
        <translation>フィードバック ディレイ (ms)</translation>
    </message>
    <message>
        <source>Pre-Delay (ms)</source>
        <comment>value dialog</comment>
        <translation>プリディレイ (ms)</translation>
    </message>
</context>
<context>
    <name>CDelayFormView</name>
    <message>
        <source>Increments</source>
        <translation>Increments</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>オプション(&amp;O)...</translation>
    </message>
    <message>
        <source>Time (ms)</source>
        <translation>Time (ms)</translation>
    </message>
    <message>
        <source>On/Off</source>
        <translation>On/Off</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>meters</source>
        <translation>meters</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>inches</translation>
    </message>
    <message>
        <source>feet</source>
        <translation>feet</translation>
    </message>
    <message>
        <source>Distance (%1)</source>
        <translation>Distance (%1)</translation>
    </message>
</context>
<context>
    <name>CFlowView</name>
    <message>
        <source>Arial</source>
        <translation>ＭＳ Ｐゴシック</translation>
    </message>
    <message>
        <source>Click to configure unit</source>
        <translation>クリックしてユニットを設定</translation>
    </message>
    <message>
        <source>&amp;Create New Unit...</source>
        <translation>ユニットの新規作成(&amp;N)...</translation>
    </message>
</context>
<context>
    <name>CFlowMenus</name>
    <message>
        <source>&amp;Undo	Ctrl+Z</source>
        <translation>元に戻す(&amp;U)	Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;Redo	Ctrl+A</source>
        <translation>やり直し(&amp;R)	Ctrl+A</translation>
    </message>
    <message>
        <source>Cu&amp;t	Ctrl+X</source>
        <translation>切り取り(&amp;T)	Ctrl+X</translation>
    </message>
    <message>
        <source>&amp;Copy	Ctrl+C</source>
        <translation>コピー(&amp;C)	Ctrl+C</translation>
    </message>
    <message>
        <source>&amp;Paste	Ctrl+V</source>
        <translation>貼り付け(&amp;P)	Ctrl+V</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>初期値(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Write Protect to Box</source>
        <translation>ボックスの書き込み保護(&amp;W)</translation>
    </message>
    <message>
        <source>O&amp;ff</source>
        <translation>O&amp;ff</translation>
    </message>
    <message>
        <source>&amp;Low</source>
        <translation>&amp;Low</translation>
    </message>
    <message>
        <source>&amp;Mid</source>
        <translation>&amp;Mid</translation>
    </message>
    <message>
        <source>&amp;High</source>
        <translation>&amp;High</translation>
    </message>
    <message>
        <source>&amp;Enable Stereo Link</source>
        <translation>ステレオリンク設定(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Disable Stereo Link</source>
        <translation>ステレオリンク解除(&amp;D)</translation>
    </message>
    <message>
        <source>Co&amp;mbination...</source>
        <translation>コンビネーションの変更(&amp;M)...</translation>
    </message>
    <message>
        <source>&amp;Slope...</source>
        <comment>block</comment>
        <translation>スロープの変更(&amp;S)...</translation>
    </message>
    <message>
        <source>Save as a &amp;X-over Template</source>
        <translation>クロスオーバ-テンプレートとして保存(&amp;X)...</translation>
    </message>
    <message>
        <source>C&amp;opy this Unit to the Clipboard</source>
        <translation>ユニットのコピー(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Delete this Unit</source>
        <translation>ユニットの削除(&amp;D)</translation>
    </message>
    <message>
        <source>Change Unit Configu&amp;ration...</source>
        <translation>ユニットの入出力変更(&amp;R)...</translation>
    </message>
    <message>
        <source>Change &amp;X-over</source>
        <translation>クロスオーバの変更(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Combination...</source>
        <translation>コンビネーション(&amp;C)...</translation>
    </message>
    <message>
        <source>&amp;Slope...</source>
        <translation>スロープ(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;Set Names...</source>
        <translation>名称設定(&amp;M)...</translation>
    </message>
    <message>
        <source>External &amp;Control...</source>
        <translation>外部制御設定(&amp;C)...</translation>
    </message>
    <message>
        <source>Save as a Unit &amp;Template...</source>
        <translation>テンプレートとして保存(&amp;T)...</translation>
    </message>
</context>
<context>
    <name>CDeviceTreeView</name>
    <message>
        <source>No Name</source>
        <translation>名称なし</translation>
    </message>
</context>
<context>
    <name>CUnitView</name>
    <message>
        <source>&amp;Create New Unit...</source>
        <translation>ユニットの新規作成(&amp;N)...</translation>
    </message>
    <message>
        <source>&amp;Paste from the Clipboard</source>
        <translation>ユニットの貼り付け(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Analog or Digital</source>
        <translation>アナログ&lt;--&gt;デジタル変更(&amp;A) </translation>
    </message>
    <message>
        <source>&amp;Monitoring</source>
        <translation>モニタリングする(&amp;M)</translation>
    </message>
    <message>
        <source>Unit ID=%1</source>
        <translation>Unit ID=%1</translation>
    </message>
    <message>
        <source>TC&amp;P/IP Communication...</source>
        <translation>TC&amp;P/IPによる通信...</translation>
    </message>
</context>
<context>
    <name>CCalibrationDlg</name>
    <message>
        <source>Calibration</source>
        <translation>キャリブレーション</translation>
    </message>
    <message>
        <source>Amplitude (dB)</source>
        <translation>振幅 (dB)</translation>
    </message>
    <message>
        <source>Receive Delay (ms)</source>
        <translation>受信遅延 (ms)</translation>
    </message>
    <message>
        <source>Amplitude Setting</source>
        <translation>振幅設定</translation>
    </message>
    <message>
        <source>Amplitude(dB)</source>
        <translation>振幅(dB)</translation>
    </message>
    <message>
        <source>Receive Delay Setting</source>
        <translation>受信遅延設定</translation>
    </message>
</context>
<context>
    <name>CResponseViewBase</name>
    <message>
        <source>&amp;Scale...</source>
        <translation>スケール(&amp;S)...</translation>
    </message>
</context>
<context>
    <name>CResponseView</name>
    <message>
        <source>&amp;Import</source>
        <translation>インポート(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Adjust...</source>
        <translation>調整(&amp;A)...</translation>
    </message>
    <message>
        <source>Combined</source>
        <translation>合成</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>&amp;Release ImportFile</source>
        <translation>インポートファイルの解除(&amp;R)</translation>
    </message>
    <message>
        <source>Smaart Files (*.txt)</source>
        <translation>Smaart ファイル (*.txt)</translation>
    </message>
    <message>
        <source>TDS Files (*.tds)</source>
        <translation>TDS ファイル (*.tds)</translation>
    </message>
    <message>
        <source>TD1 Files (*.td1)</source>
        <translation>TD1 ファイル (*.td1)</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>CSV ファイル (*.csv)</translation>
    </message>
    <message>
        <source>The file is of no known measurement format.</source>
        <translation>このファイルは既知の測定形式ではありません。</translation>
    </message>
    <message>
        <source>The file cannot be opened or read.</source>
        <translation>ファイルを開くことも読むこともできません。</translation>
    </message>
    <message>
        <source>The file is larger than any measurement export.</source>
        <translation>ファイルが測定データとしては大きすぎます。</translation>
    </message>
    <message>
        <source>It is not a TDS file.</source>
        <translation>TDS ファイルではありません。</translation>
    </message>
    <message>
        <source>It is not the effective SMAART File.</source>
        <translation>有効な SMAART ファイルではありません。</translation>
    </message>
    <message>
        <source>The number of samples is missing or not usable.</source>
        <translation>サンプル数がないか、使用できません。</translation>
    </message>
    <message>
        <source>A reference value is missing or 0.</source>
        <translation>基準値がないか、0 です。</translation>
    </message>
    <message>
        <source>The number of frequencies is missing or not usable.</source>
        <translation>周波数の数がないか、使用できません。</translation>
    </message>
    <message>
        <source>(line %1)</source>
        <translation>(%1 行目)</translation>
    </message>
    <message>
        <source>%1 was not imported: %2 The measurement shown stays as it was.</source>
        <translation>%1 はインポートされませんでした: %2 表示中の測定データはそのままです。</translation>
    </message>
    <message>
        <source>The file ends before the frequencies and levels its header announces.</source>
        <translation>ヘッダーが示す周波数とレベルの数に足りないまま、ファイルが終わっています。</translation>
    </message>
    <message>
        <source>A level, phase or value is not a number a measurement can have.</source>
        <translation>レベル、位相または値が、測定値としてあり得ない数値です。</translation>
    </message>
    <message>
        <source>The file holds no point between 20 Hz and 20.6 kHz.</source>
        <translation>20 Hz から 20.6 kHz の間にデータがありません。</translation>
    </message>
    <message>
        <source>A value of the header is beyond any number.</source>
        <translation>ヘッダーの値が数値の範囲を超えています。</translation>
    </message>
</context>
<context>
    <name>CTotalRespView</name>
    <message>
        <source>Out %1</source>
        <translation>Out %1</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Input %1</source>
        <translation>Input %1</translation>
    </message>
    <message>
        <source>Input %1 - Mic Bus</source>
        <translation>Input %1 - Mic Bus</translation>
    </message>
    <message>
        <source>&amp;Off</source>
        <translation>&amp;Off</translation>
    </message>
    <message>
        <source>Input &amp;%1</source>
        <translation>Input &amp;%1</translation>
    </message>
</context>
<context>
    <name>ResponseViews</name>
    <message>
        <source>Phase (deg.)</source>
        <translation>位相 (deg.)</translation>
    </message>
    <message>
        <source>Group Delay (ms)</source>
        <translation>群遅延 (ms)</translation>
    </message>
    <message>
        <source>Amplitude (dB)</source>
        <translation>振幅 (dB)</translation>
    </message>
    <message>
        <source>Ampl./G.Delay</source>
        <translation>振幅/群遅延</translation>
    </message>
    <message>
        <source>Phase/G.Delay</source>
        <translation>位相/群遅延</translation>
    </message>
    <message>
        <source>Ampl./Phase</source>
        <translation>振幅/位相</translation>
    </message>
    <message>
        <source>&amp;Amplitude</source>
        <translation>振幅(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Phase</source>
        <translation>位相(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Group Delay</source>
        <translation>群遅延(&amp;G)</translation>
    </message>
    <message>
        <source>A&amp;mplitude/Phase</source>
        <translation>振幅/位相(&amp;M)</translation>
    </message>
    <message>
        <source>Amplitude/Group &amp;Delay</source>
        <translation>振幅/群遅延(&amp;D)</translation>
    </message>
    <message>
        <source>P&amp;hase/Group Delay</source>
        <translation>位相/群遅延(&amp;H)</translation>
    </message>
</context>
<context>
    <name>CCombPage</name>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>シングル</translation>
    </message>
    <message>
        <source>2-way'</source>
        <translation>2ウェイ</translation>
    </message>
    <message>
        <source>3-way'</source>
        <translation>3ウェイ</translation>
    </message>
    <message>
        <source>4-way'</source>
        <translation>4ウェイ</translation>
    </message>
    <message>
        <source>Output%1</source>
        <translation>出力%1</translation>
    </message>
    <message>
        <source>X-over Combination</source>
        <translation>クロスオーバ・コンビネーション</translation>
    </message>
</context>
<context>
    <name>CConfigSheet</name>
    <message>
        <source>Now crossover combination change is protected.</source>
        <translation>現在、クロスオーバ・コンビネーションの変更は制限されています。</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; 戻る(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>次へ(&amp;N) &gt;</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>CFilterPage</name>
    <message>
        <source>HPF12</source>
        <translation>HPF12</translation>
    </message>
    <message>
        <source>HPF24</source>
        <translation>HPF24</translation>
    </message>
    <message>
        <source>LPF12</source>
        <translation>LPF12</translation>
    </message>
    <message>
        <source>LPF24</source>
        <translation>LPF24</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>テンプレート</translation>
    </message>
    <message>
        <source>Output%1</source>
        <translation>出力%1</translation>
    </message>
    <message>
        <source>X-over Slope</source>
        <translation>クロスオーバ・スロープ</translation>
    </message>
    <message>
        <source>Click Here</source>
        <translation>ここをクリック</translation>
    </message>
</context>
<context>
    <name>CMiraDocConfig</name>
    <message>
        <source>The crossover template could not be read.
%1</source>
        <translation>クロスオーバ-テンプレートを読み込めませんでした。
%1</translation>
    </message>
    <message>
        <source>The unit template could not be read.
%1</source>
        <translation>ユニット-テンプレートを読み込めませんでした。
%1</translation>
    </message>
</context>
<context>
    <name>CDriveTree</name>
    <message>
        <source>Home</source>
        <translation>ホーム</translation>
    </message>
</context>
<context>
    <name>CTmplBrowseDlg</name>
    <message>
        <source>Create from Template</source>
        <translation>テンプレートから作成</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>フォルダ</translation>
    </message>
    <message>
        <source>Template Files</source>
        <translation>テンプレートファイル</translation>
    </message>
    <message>
        <source>Show only files which can be used</source>
        <translation>使用できるファイルのみ表示</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>削除(&amp;D)</translation>
    </message>
</context>
<context>
    <name>CTmplFileListCtrl</name>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Keyword</source>
        <translation>キーワード</translation>
    </message>
</context>
<context>
    <name>CTmplSaveDlg</name>
    <message>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>&amp;Keyword:</source>
        <translation>キーワード(&amp;K):</translation>
    </message>
    <message>
        <source>&amp;Comment:</source>
        <translation>コメント(&amp;C):</translation>
    </message>
</context>
<context>
    <name>CUnitPage</name>
    <message>
        <source>Unit N&amp;ame:</source>
        <translation>ユニット名(&amp;A):</translation>
    </message>
    <message>
        <source>Create Ne&amp;w</source>
        <translation>新規作成(&amp;W)</translation>
    </message>
    <message>
        <source>Create &amp;from Template</source>
        <translation>テンプレートから作成(&amp;F)</translation>
    </message>
    <message>
        <source>Intput</source>
        <translation>入力</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>出力</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>コントロール</translation>
    </message>
    <message>
        <source>Blank</source>
        <translation>ブランク</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>スロット %1</translation>
    </message>
    <message>
        <source>Unit Configuration</source>
        <translation>ユニットの入出力</translation>
    </message>
    <message>
        <source>Click Here</source>
        <translation>ここをクリック</translation>
    </message>
</context>
<context>
    <name>Templates</name>
    <message>
        <source>The template could not be saved to %1.
%2</source>
        <translation>テンプレートを %1 に保存できませんでした。
%2</translation>
    </message>
</context>
<context>
    <name>PasteRefusal</name>
    <message>
        <source>The clipboard holds no unit. Copy a unit first.</source>
        <translation>クリップボードにユニットがありません。先にユニットをコピーしてください。</translation>
    </message>
    <message>
        <source>The clipboard holds no block settings. Copy a block first.</source>
        <translation>クリップボードにボックスの設定がありません。先にボックスをコピーしてください。</translation>
    </message>
    <message>
        <source>The unit on the clipboard is damaged or comes from a newer program. Nothing was pasted.</source>
        <translation>クリップボードのユニットは壊れているか、新しいプログラムのものです。何も貼り付けていません。</translation>
    </message>
    <message>
        <source>The block settings on the clipboard are damaged. Nothing was pasted.</source>
        <translation>クリップボードのボックスの設定は壊れています。何も貼り付けていません。</translation>
    </message>
    <message>
        <source>The settings on the clipboard belong to another kind of block and do not fit this one. Nothing was pasted.</source>
        <translation>クリップボードの設定は別の種類のボックスのもので、このボックスには合いません。何も貼り付けていません。</translation>
    </message>
    <message>
        <source>Nothing can be pasted while a stored memory is shown or while the unit is connected but not on line.</source>
        <translation>メモリーの内容を表示している間、またはユニットが接続中でオンラインでない間は貼り付けできません。</translation>
    </message>
    <message>
        <source>This block is write-protected above your user level. Nothing was pasted.</source>
        <translation>このボックスは現在のユーザーレベルを超えて書き込み保護されています。何も貼り付けていません。</translation>
    </message>
    <message>
        <source>Your user level does not allow changing the unit configuration. Nothing was pasted.</source>
        <translation>現在のユーザーレベルではユニットの入出力を変更できません。何も貼り付けていません。</translation>
    </message>
    <message>
        <source>A unit cannot be pasted while connected. Disconnect first.</source>
        <translation>接続中はユニットを貼り付けできません。先に切断してください。</translation>
    </message>
</context>
<context>
    <name>CPrintingDlg</name>
    <message>
        <source>Printing</source>
        <translation>印刷中</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>%2 ページ中 %1 ページ目</translation>
    </message>
</context>
<context>
    <name>BlockTexts</name>
    <message>
        <source>-Inf.</source>
        <translation>-∞</translation>
    </message>
</context>
<context>
    <name>CCommandLinePrint</name>
    <message>
        <source>Give one document to print: "Q530 --print FILE" prints it on the default printer, "Q530 --print-to PRINTER FILE" on the printer named.</source>
        <translation>印刷するドキュメントを 1 つ指定してください。"Q530 --print FILE" は既定のプリンタに、"Q530 --print-to PRINTER FILE" は指定したプリンタに印刷します。</translation>
    </message>
    <message>
        <source>The document %1 holds no unit: there is nothing to print.</source>
        <translation>ドキュメント %1 にはユニットがありません。印刷するものがありません。</translation>
    </message>
    <message>
        <source>There is no printer.</source>
        <translation>プリンタが見つかりません。</translation>
    </message>
    <message>
        <source>None of the printers is the default one. Name one with --print-to: %1.</source>
        <translation>既定のプリンタが設定されていません。--print-to で次のいずれかを指定してください: %1。</translation>
    </message>
    <message>
        <source>There is no printer named "%1".</source>
        <translation>"%1" という名前のプリンタはありません。</translation>
    </message>
    <message>
        <source>The printers: %1.</source>
        <translation>プリンタ: %1。</translation>
    </message>
    <message>
        <source>The printer %1 could not be started.</source>
        <translation>プリンタ %1 を開始できませんでした。</translation>
    </message>
    <message>
        <source>The printer %1 did not take the print-out: %2</source>
        <translation>プリンタ %1 は印刷を受け付けませんでした: %2</translation>
    </message>
</context>
<context>
    <name>ViewKinds</name>
    <message>
        <source>Icon View</source>
        <translation>アイコンビュー</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>リストビュー</translation>
    </message>
    <message>
        <source>Report View</source>
        <translation>レポートビュー</translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Redo</source>
        <translation>やり直し(&amp;R)</translation>
    </message>
</context>
<context>
    <name>QWidgetTextControl</name>
    <message>
        <source>&amp;Redo</source>
        <translation>やり直し(&amp;R)</translation>
    </message>
</context>
<context>
    <name>QPrintPreviewDialog</name>
    <message>
        <source>Page Setup</source>
        <translation>プリンタの設定</translation>
    </message>
    <message>
        <source>Page setup</source>
        <translation>プリンタの設定</translation>
    </message>
</context>
<context>
    <name>CGraphValueDlg</name>
    <message>
        <source>OK</source>
        <comment>as its own caption</comment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>as its own caption</comment>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
