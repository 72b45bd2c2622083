/*
 * Collects a company, a situation, a period and the kinds of note into a request, runs the export
 * and, when asked, mails the resulting zip to the accountant. ExportarXmlContabil_NFeNFCe drives
 * it all: it copies the widgets into PedidoExportacaoXml, shows the folder and progress that come
 * back, and calls EnviarEmailXmlContabilidade only when a zip exists. That method reads the
 * company and the account, refuses when something is missing, and leaves the accountant's address
 * in emailContador_ for the caller's message. The company combo is read again for the mail, so the
 * modal flow relies on its selection staying put meanwhile.
 */
#include "fiscal/nfe/incoming/ui/gerar_xml_contabil.h"

#include "core/config/settings_files.h"
#include "core/db/linhas_sql.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "fiscal/nfe/incoming/exportacao_contabil.h"
#include "printing/ui/envio_email.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/painel_flutuante.h"
#include "widgets/screen_lists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

TFrmGerarXml::TFrmGerarXml(QWidget* parent) : QDialog(parent)
{
    setObjectName("FrmGerarXml");
    setWindowTitle("Gerar XML para contabilidade");
    auto* g = new QGridLayout(this);
    const auto rotulo = [&](const char* texto, int linha) {
        g->addWidget(new QLabel(QString::fromUtf8(texto), this), linha, 0);
    };
    rotulo("Empresa", 0);
    CbEmpresa = new QComboBox(this);
    CbEmpresa->setObjectName("CbEmpresa");
    g->addWidget(CbEmpresa, 0, 1, 1, 2);
    rotulo("Situação", 1);
    CbExportContabNFeNFCe = new QComboBox(this);
    CbExportContabNFeNFCe->setObjectName("CbExportContabNFeNFCe");
    CbExportContabNFeNFCe->addItems({"Autorizado", "Cancelada", "NFCEOFFLINE", "Pendente Autorização"});
    g->addWidget(CbExportContabNFeNFCe, 1, 1, 1, 2);
    rotulo("Período", 2);
    InicioEspecial = new QLineEdit(this);
    InicioEspecial->setObjectName("InicioEspecial");
    // With this mask text() leaves out the blank positions, so an untouched date reads as "//" and
    // never as an empty string; displayText() keeps the blanks, which is why the export looks at
    // that one.
    InicioEspecial->setInputMask("99/99/9999");
    FimEspecial = new QLineEdit(this);
    FimEspecial->setObjectName("FimEspecial");
    FimEspecial->setInputMask("99/99/9999");
    // The labels over the dates pop the calendar up for their edit.
    LbInicio = new QLabel("Início", this);
    LbInicio->setObjectName("LbInicio");
    LbFim = new QLabel("Fim", this);
    LbFim->setObjectName("LbFim");
    for (QLabel* l : {LbInicio, LbFim}) {
        l->setCursor(Qt::PointingHandCursor);
        l->setToolTip("Clique para escolher a data no calendário");
    }
    AoClicarRotulo(LbInicio, [this] { LbInicioClick(); });
    AoClicarRotulo(LbFim, [this] { LbFimClick(); });
    g->addWidget(LbInicio, 2, 1);
    g->addWidget(LbFim, 2, 2);
    g->addWidget(InicioEspecial, 3, 1);
    g->addWidget(FimEspecial, 3, 2);
    const auto caixa = [&](const char* nome, const char* texto, int linha, int coluna) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), this);
        c->setObjectName(nome);
        g->addWidget(c, linha, coluna);
        return c;
    };
    CkNFeXmlCont = caixa("CkNFeXmlCont", "NFe", 4, 0);
    CkNFCeXmlCont = caixa("CkNFCeXmlCont", "NFCe", 4, 1);
    CkExpXmSepararPorModelo = caixa("CkExpXmSepararPorModelo", "Separar por modelo", 4, 2);
    CkEmailContabilidade = caixa("CkEmailContabilidade", "Enviar e-mail contabilidade", 5, 0);
    CkNFeXmlCont->setChecked(true);
    CkNFCeXmlCont->setChecked(true);
    EdtPathExpXmlContabil = new QLineEdit(this);
    EdtPathExpXmlContabil->setObjectName("EdtPathExpXmlContabil");
    // The path is for reading only: it starts at the general folder and the export replaces it
    // with the month's folder.
    EdtPathExpXmlContabil->setReadOnly(true);
    g->addWidget(EdtPathExpXmlContabil, 6, 0, 1, 2);
    NewLupa = new QPushButton("...", this);
    NewLupa->setObjectName("NewLupa");
    NewLupa->setToolTip("Abrir explorer na pasta dos arquivos");
    g->addWidget(NewLupa, 6, 2);
    Progresso = new QProgressBar(this);
    Progresso->setObjectName("Progresso");
    g->addWidget(Progresso, 7, 0, 1, 3);
    BtSiga = new QPushButton("&Siga", this);
    BtSiga->setObjectName("BtSiga");
    // Enter runs the export, Esc closes the window.
    BtSiga->setDefault(true);
    BtSaida = new QPushButton("Esc", this);
    BtSaida->setObjectName("BtSaida");
    g->addWidget(BtSiga, 8, 1);
    g->addWidget(BtSaida, 8, 2);

    // clicked comes from the user's action only, not from setChecked, so the boxes that CkMarcar
    // ticks do not call it again.
    for (QCheckBox* c : {CkNFeXmlCont, CkNFCeXmlCont, CkExpXmSepararPorModelo})
        connect(c, &QCheckBox::clicked, this, [this, c] { CkMarcar(c); });
    connect(BtSiga, &QPushButton::clicked, this, [this] { ExportarXmlContabil_NFeNFCe(); });
    connect(BtSaida, &QPushButton::clicked, this, &QDialog::reject);
    connect(NewLupa, &QPushButton::clicked, this, [this] { NewLupaClick(); });

    // Only the companies this workstation's user works with (the shell's work table of them):
    // another branch's notes are never exported nor mailed from here.
    CarregarCombo(CbEmpresa, &ConexaoLocalOuRede(QvDbGlobal().Tmp, QvDbGlobal().Rede),
                  "tempempresav" + CodigoMaquina, "Descricao", {}, {}, false, true);
    EdtPathExpXmlContabil->setText(QDir(PastaPrograma()).filePath("xml/contabilidade"));
    const QDate hoje = QDate::currentDate();
    // The period starts as the current month so far: opened on the 17th, the form proposes the 1st
    // to the 17th.
    InicioEspecial->setText(QDate(hoje.year(), hoje.month(), 1).toString("dd/MM/yyyy"));
    FimEspecial->setText(hoje.toString("dd/MM/yyyy"));
}

void TFrmGerarXml::CkMarcar(QCheckBox*)
{
    // While separation is ticked, unticking NFe or NFCe is undone at once; the user has to untick
    // the separation first.
    if (CkExpXmSepararPorModelo->isChecked()) {
        CkNFeXmlCont->setChecked(true);
        CkNFCeXmlCont->setChecked(true);
    }
    // Reached with both kinds off only when separation is off too. Unticking NFe leaves NFCe
    // alone; unticking NFCe next finds neither and ticks all three boxes, separation included.
    if (!CkNFeXmlCont->isChecked() && !CkNFCeXmlCont->isChecked()) {
        CkExpXmSepararPorModelo->setChecked(true);
        CkNFeXmlCont->setChecked(true);
        CkNFCeXmlCont->setChecked(true);
    }
}

void TFrmGerarXml::NewLupaClick()
{
    // Before the first export the folder may not exist, and the file manager would have nothing to
    // open; mkpath also succeeds when it is already there.
    QDir().mkpath(EdtPathExpXmlContabil->text());
    QDesktopServices::openUrl(QUrl::fromLocalFile(EdtPathExpXmlContabil->text()));
}

void TFrmGerarXml::ExportarXmlContabil_NFeNFCe()
{
    // A date begun is checked; a date left blank finds nothing. (The masked edit's text drops its
    // blanks: what the user sees tells a date begun.)
    for (const auto& [edit, legenda] :
         {std::pair{InicioEspecial, "a data de Início "}, std::pair{FimEspecial, "a data do Fim"}})
        if (!edit->displayText().isEmpty() && !edit->displayText().startsWith(' '))
            ValidarDataEdit(edit->text(), QString::fromUtf8(legenda), edit);
    PedidoExportacaoXml p;
    p.empresa = CbEmpresa->currentText().trimmed();
    p.inicio = InicioEspecial->text();
    p.fim = FimEspecial->text();
    p.situacao = CbExportContabNFeNFCe->currentText();
    p.nfe = CkNFeXmlCont->isChecked();
    p.nfce = CkNFCeXmlCont->isChecked();
    p.separarPorModelo = CkExpXmSepararPorModelo->isChecked();
    p.pastaPrograma = PastaPrograma();
    // The company is checked after the request is filled but before the export starts, so an empty
    // combo, as when the user has no company listed, exports nothing.
    if (p.empresa.isEmpty()) {
        MostrarMensagem("Selecione uma empresa para continuar!", "Sucesso", "OK", {.cor = Vermelho});
        CbEmpresa->setFocus();
        return;
    }
    const ExportacaoXml r = ExportarXmlContabil(p);
    // An error ends here with the path field and the progress bar still as they were.
    if (!r.erro.isEmpty()) {
        MostrarMensagem(r.erro, "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    EdtPathExpXmlContabil->setText(r.pastaMes);
    // The range has one step more than there are files, kept for the mail. With 12 files the bar
    // runs from 0 to 13 and stands at 12; it reaches 13 once the mail attempt returns.
    Progresso->setRange(0, int(r.arquivos.size()) + 1);
    Progresso->setValue(int(r.arquivos.size()));
    // An empty zip path is how the export tells that the period had nothing. The path field
    // already shows the month's folder by then.
    if (r.zip.isEmpty()) {
        MostrarMensagem("Não foi encontrado movimento para exportar!", "Sucesso", "OK", {.cor = Vermelho});
        return;
    }
    if (CkEmailContabilidade->isChecked()) {
        // A check that refuses the sending says why and ends the export here (its message
        // focuses the company); the notice closes either way.
        MostrarAlerta("Preparando e-mail...", 0);
        // The notice is closed by a destructor, so each way out of this block closes it, an
        // exception passing through included. The object has to be named: a temporary would be
        // destroyed at once and close the notice before the sending.
        const struct FecharAlerta
        {
            ~FecharAlerta() { MostrarAlerta({}, 0); }
        } fecharAlerta;
        // This call sets emailContador_, which the success message below prints, so the message
        // cannot be built before it.
        const bool enviado = EnviarEmailXmlContabilidade(r.zip);
        Progresso->setValue(Progresso->maximum());
        if (enviado)
            MostrarMensagem("Enviado e-mail para contabilidade[" + emailContador_ +
                                "] cópia do arquivo zipado esta no caminho (" + r.zip + ")",
                            "Sucesso", "OK", {.cor = Verde});
        else
            MostrarMensagem(
                "Problemas para enviar o e-mail. Verifique a configuração o servidor de envio, dados da "
                "contabilidade na tabela empresa, possíveis bloqueios na rede/internet e etc e volte a "
                "tentar! Ou vá na pasta dos arquivos e envie manualmente!",
                "ERRO", "OK", {.cor = Vermelho});
        return;
    }
    MostrarMensagem("Gerado no caminho (" + r.pastaMes + ")", "Sucesso", "OK", {.cor = Verde});
}

bool TFrmGerarXml::EnviarEmailXmlContabilidade(const QString& zip)
{
    const QString empresa = CbEmpresa->currentText().trimmed();
    // A blank port is stored as 25 before the account is read further down, so the order of the
    // two matters if the reading depends on this setting.
    if (PrimeiroCampoSql("select emailporta from configgeral limit 0,1", ConexaoRede()).trimmed().isEmpty())
        ExecutaSql("update configgeral set emailporta=" + ColocarAspas("25"), ConexaoRede());
    const auto linhas =
        LinhasSql(*ConexaoRede(), "select spedcontadoremail,spedcontadornome,cnpj from empresa where "
                                  "descricao=" +
                                      ColocarAspas(empresa));
    // No row for the company gives empty values here, and the check on the address just below then
    // refuses the sending, so the later uses of linhas need a row only for the name.
    emailContador_ = linhas.empty() ? QString() : linhas.front().value("spedcontadoremail").trimmed();
    const QString cnpj = linhas.empty() ? QString() : linhas.front().value("cnpj");
    if (emailContador_.isEmpty()) {
        MostrarMensagem(
            "o e-mail da contbilidade está vazio, e deve ser preenchido! Fica na tabela empresa dados da "
            "contabilidade, para a empresa [" +
                empresa + "] !",
            "Atenção", "ERRO", {.cor = Vermelho, .foco = CbEmpresa});
        return false;
    }
    // The accountant answers to the user who sent the files: the return address of the user's rights.
    if (AssinaturaEmailUsuario.trimmed().isEmpty()) {
        MostrarMensagem(
            "Você tem que definir em direitos do usuário o email de retorno em caso do "
            "destinatário do email queira retornar [assinatura do email], fale com seu supervisor !",
            "Atenção", "ERRO", {.cor = Vermelho, .foco = CbEmpresa});
        return false;
    }
    // The shop's account, or the user's own where the shop has none; the server, port and
    // protocol are always the shop's.
    const ContaEmail conta = ContaEmailComUsuario(LerContaEmail());
    // The account is tested trimmed, so one made of spaces counts as missing, while a password is
    // taken as typed. Any one of the four missing stops the sending before a connection is tried.
    if (conta.conta.trimmed().isEmpty() || conta.senha.isEmpty() || conta.servidor.isEmpty() ||
        conta.porta.isEmpty()) {
        MostrarMensagem(
            NomeUsuario +
                " você tem que cadastrar os dados da configuração do email [servidor SMTP, conta, "
                "porta e senha de acesso ao provedor de email global ou do usuário em direitos] antes "
                "de Enviar , fale com seu supervisor, ou caso tenha direito faça a configuração !",
            "Atenção", "ERRO", {.cor = Vermelho, .foco = CbEmpresa});
        return false;
    }
    // The dates go in as the edits show them, and the same text is passed twice to EnviarEmail
    // below.
    const QString assunto =
        "XML do período " + InicioEspecial->text() + " à " + FimEspecial->text() + " da empresa CNPJ " + cnpj;
    MostrarAlerta("Enviando e-mail para [" + emailContador_ + "] aguarde...", 0);
    // The accountant's name beside a single address; what would read as address syntax (a list's
    // separators, quotes, angle brackets) is left out of it.
    QString nome = linhas.empty() ? QString() : linhas.front().value("spedcontadornome");
    // Control characters go first and without leaving a space, then simplified() trims the ends
    // and joins runs of blanks. A name such as Silva, "Contábil" <SP> becomes Silva Contábil SP
    // and can stand between quotes.
    nome.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f\"<>,;]")));
    nome = nome.simplified();
    // The field may hold several addresses. A comma, a semicolon, a blank or an angle bracket
    // shows that it is more than one bare address, and a name in front would then belong to the
    // first one only or break the list.
    const bool enderecoUnico = !emailContador_.contains(QRegularExpression(QStringLiteral("[,;<>\\s]")));
    // With a name and one bare address the recipient reads "Name" <address>; with no usable name,
    // or with a list, the field goes as it was typed.
    const QString destino =
        nome.isEmpty() || !enderecoUnico ? emailContador_ : "\"" + nome + "\" <" + emailContador_ + ">";
    const bool enviado = EnviarEmail({}, assunto, destino, {}, assunto, conta, {}, {}, {zip});
    // Closed before the result goes back, so that the caller's message is not shown beside a
    // notice still asking the user to wait.
    MostrarAlerta({}, 0);
    return enviado;
}

void TFrmGerarXml::LbInicioClick()
{
    // The calendar is placed by screen coordinates, at the lower left corner of the edit, so it
    // drops right under the field. MostrarCalendario takes the vertical position before the
    // horizontal one.
    const QPoint canto = InicioEspecial->mapToGlobal(QPoint(0, InicioEspecial->height()));
    MostrarCalendario(InicioEspecial, {}, canto.y(), canto.x());
}

void TFrmGerarXml::LbFimClick()
{
    // Same placing as for the start date, measured from the end date's own edit.
    const QPoint canto = FimEspecial->mapToGlobal(QPoint(0, FimEspecial->height()));
    MostrarCalendario(FimEspecial, {}, canto.y(), canto.x());
}
