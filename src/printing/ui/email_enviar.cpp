/*
 * Shows an HTML message in a dialog where the recipients, copies, subject and attachment list can
 * be edited, and sends it through an SMTP account. The constructor builds the form with two hidden
 * panels, one to pick addresses from the contact tables and one to edit the account. CriarEmail
 * and CriarEmailUnico put the message lines in MemoEmail and show them through mostrarMensagem;
 * then the window runs modally, or in mode "N" sends at once. BtEnviarClick checks the fields,
 * keeps a copy of the page on disk, passes MemoEmail to EnviarEmail and closes the window. The
 * account in conta is shared by the settings panel, the check and the send.
 */
#include "printing/ui/email_enviar.h"

#include "core/config/config_flags.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/net/internet.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/ui/dialog_service.h"
#include "printing/ui/email_enviar_regras.h"
#include "printing/ui/email_sender.h"
#include "printing/ui/preview_window_parts.h"
#include "widgets/painel_flutuante.h"
#include "widgets/screen_helpers.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

// Set by the constructor to the newest window; as a QPointer it becomes null by itself when that
// window is destroyed.
QPointer<TFormEmailEnviar> FormEmailEnviar;

namespace {

QPushButton* Botao(QWidget* pai, const QString& nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    return b;
}

// The focus moves only after MostrarMensagem has returned; with a null foco it is left alone.
void Aviso(const QString& texto, QWidget* foco = nullptr)
{
    OpcoesMensagem opcoes;
    opcoes.cor = Vermelho;
    MostrarMensagem(texto, "Atenção", "ERRO", opcoes);
    if (foco)
        foco->setFocus();
}

// Undoes the split on line breaks made in CriarEmailUnico, so a page read from a file is joined
// back to the same text.
QString PaginaHtml(const QStringList& linhas)
{
    return linhas.join('\n');
}

} // namespace

TFormEmailEnviar::TFormEmailEnviar(QWidget* parent) : QDialog(parent)
{
    setObjectName("FormEmailEnviar");
    setWindowTitle("Enviar E-mail");
    // Closing also destroys the window, so code that runs after close() must not count on the
    // object for long.
    setAttribute(Qt::WA_DeleteOnClose);
    FormEmailEnviar = this;
    // Starts from the stored account; GravarClick reloads it, and CriarEmailUnico in mode "N"
    // replaces it for this window only.
    conta = AssimilaConfigEmail();

    auto* layout = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    layout->addLayout(g);
    EdDestino = new QPlainTextEdit(this);
    EdDestino->setObjectName("EdDestino");
    EdDestino->setMaximumHeight(44);
    ListaDestino = new QComboBox(this);
    Assunto = new QLineEdit(this);
    Assunto->setObjectName("Assunto");
    Copia = new QPlainTextEdit(this);
    Copia->setObjectName("Copia");
    Copia->setMaximumHeight(44);
    ListaCopia = new QComboBox(this);
    EmailAssinatura = new QLineEdit(this);
    EmailAssinatura->setReadOnly(true);
    EdFoco = new QLineEdit(this);
    EdFoco->setReadOnly(true);
    int linha = 0;
    // Each entry is one grid row: label, field and, where there is one, the list of proposed
    // addresses; a null list leaves the third column empty.
    for (auto [rotulo, campo, lista] :
         {std::tuple<const char*, QWidget*, QWidget*>{"Destino: ", EdDestino, ListaDestino},
          {"Assunto: ", Assunto, nullptr},
          {"C.Cópia: ", Copia, ListaCopia},
          {"Email Assinatura: ", EmailAssinatura, nullptr},
          {"Foco : ", EdFoco, nullptr}}) {
        g->addWidget(new QLabel(rotulo, this), linha, 0);
        g->addWidget(campo, linha, 1);
        if (lista)
            g->addWidget(lista, linha, 2);
        ++linha;
    }
    lstAnexos = new QListWidget(this);
    lstAnexos->setObjectName("lstAnexos");
    lstAnexos->setMaximumHeight(60);
    auto* anexos = new QHBoxLayout;
    anexos->addWidget(new QLabel("Anexos", this));
    anexos->addWidget(lstAnexos, 1);
    auto* anexar = Botao(this, "btnIncluirAnexo", "Anexar");
    auto* apagar = Botao(this, "btnExcluirAnexo", "Apagar");
    anexos->addWidget(anexar);
    anexos->addWidget(apagar);
    layout->addLayout(anexos);
    WebBrowser1 = new QTextBrowser(this);
    layout->addWidget(WebBrowser1, 1);
    Status = new QLabel(this);
    layout->addWidget(Status);
    auto* barra = new QHBoxLayout;
    BtSiga = Botao(this, "BtSiga", "Enviar");
    BtLista = Botao(this, "BtLista", "Lista");
    BtConfig = Botao(this, "BtConfig", "Configurar");
    BtSaida = Botao(this, "BtSaida", "Esc");
    for (QPushButton* b : {BtSiga, BtLista, BtConfig, BtSaida})
        barra->addWidget(b);
    layout->addLayout(barra);

    // Contact lists.
    PnLista = new QFrame(this);
    PnLista->setFrameShape(QFrame::Panel);
    PnLista->setAutoFillBackground(true);
    auto* gl = new QGridLayout(PnLista);
    LbPesquisa = new QLabel("Nome para pesquisa de Cliente", PnLista);
    NomePesquisa = new QLineEdit(PnLista);
    NomePesquisa->setObjectName("NomePesquisa");
    Lista = new QTableWidget(PnLista);
    Contatos = new QTableWidget(PnLista);
    gl->addWidget(LbPesquisa, 0, 0, 1, 4);
    gl->addWidget(NomePesquisa, 1, 0, 1, 4);
    // Button caption paired with the key that BtTipoClick receives; the key selects the query and
    // the legend, so it must match the keys used there.
    const std::pair<const char*, const char*> tipos[] = {
        {"&Cliente", "cliente"},       {"&Amigos", "amigos"},    {"&Fornecedor", "fornec"},
        {"F&uncionarios", "vendedor"}, {"&Potencial", "clipot"}, {"&Indicador", "indica"}};
    auto* botoesTipo = new QHBoxLayout;
    for (const auto& [texto, tipo] : tipos) {
        auto* b = new QPushButton(texto, PnLista);
        // The lambda runs long after the loop has ended, so it keeps its own copy of the key.
        const QString t = tipo;
        connect(b, &QPushButton::clicked, this, [this, t] { BtTipoClick(t); });
        botoesTipo->addWidget(b);
    }
    gl->addLayout(botoesTipo, 2, 0, 1, 4);
    gl->addWidget(Lista, 3, 0, 1, 2);
    gl->addWidget(Contatos, 3, 2, 1, 2);
    // Two pairs of buttons share their captions: the first pair works on Lista, the second on
    // Contatos. BtTipoClick looks up the second pair by object name, so renaming those objects
    // would stop it from hiding them.
    auto* transfere = Botao(PnLista, "Transfere", "Email Principal");
    auto* transfereCopia = Botao(PnLista, "TransfereCopia", "Cópia");
    auto* transfereContato = Botao(PnLista, "TransfereContato", "Email Principal");
    auto* transfereContatoCopia = Botao(PnLista, "TransfereContatoCopia", "Cópia");
    auto* saida = Botao(PnLista, "Saida", "Esc");
    gl->addWidget(transfere, 4, 0);
    gl->addWidget(transfereCopia, 4, 1);
    gl->addWidget(transfereContato, 4, 2);
    gl->addWidget(transfereContatoCopia, 4, 3);
    gl->addWidget(saida, 5, 3);
    PnLista->hide();
    ArrastarPeloFundo(PnLista);

    // SMTP settings.
    PnConfig = new QFrame(this);
    PnConfig->setFrameShape(QFrame::Panel);
    PnConfig->setAutoFillBackground(true);
    auto* gc = new QGridLayout(PnConfig);
    CfServidor = new QLineEdit(PnConfig);
    CfServidor->setPlaceholderText("smtp.provedor.com.br");
    CfConta = new QLineEdit(PnConfig);
    CfSenha = new QLineEdit(PnConfig);
    CfSenha->setEchoMode(QLineEdit::Password); // the account's password is never shown
    CfProtocolo = new QComboBox(PnConfig);
    // These texts are also the values stored as the account's protocol, and BtConfigClick selects
    // the entry by text. If one is reworded, accounts saved with the old wording no longer match
    // an entry.
    CfProtocolo->addItems({"Não usar", "Implicit (TLS Connection)", "Explicit (STARTTLS)"});
    CfPorta = new QLineEdit(PnConfig);
    // The row counter advances after each field: the five fields take rows 0 to 4, the note about
    // the port row 5, and the two buttons share row 6.
    int lc = 0;
    for (auto [rotulo, campo] : {std::pair<const char*, QWidget*>{"Servidor smtp", CfServidor},
                                 {"Nome da Conta", CfConta},
                                 {"Senha", CfSenha},
                                 {"Protocolo SSL", CfProtocolo},
                                 {"Porta", CfPorta}}) {
        gc->addWidget(new QLabel(rotulo, PnConfig), lc, 0);
        gc->addWidget(campo, lc++, 1);
    }
    gc->addWidget(new QLabel("O gmail usa a porta 465 como padrão", PnConfig), lc++, 1);
    auto* salvar = Botao(PnConfig, "BtConfigSalvar", "Gravar");
    auto* sairConfig = Botao(PnConfig, "BtConfigSair", "Esc");
    gc->addWidget(salvar, lc, 0);
    gc->addWidget(sairConfig, lc, 1);
    PnConfig->hide();
    ArrastarPeloFundo(PnConfig);
    // The box being typed in stands out in pale yellow.
    for (QWidget* campo :
         std::initializer_list<QWidget*>{NomePesquisa, CfServidor, CfConta, CfSenha, CfProtocolo, CfPorta})
        visualizador::RealcarAoEntrar(campo);

    // Only a supervisor keeps the shop's account.
    if (TipoUsuarioAtivo.toUpper() != "SUPERVISOR") {
        // The enabled state does more than block the click: BtEnviarClick passes it to
        // VerificarEnvio as the user's right to configure the account.
        BtConfig->setEnabled(false);
        BtConfig->setToolTip(BtConfig->toolTip() + " [você não tem direito]");
    }
    EdFoco->setText(ClienteEmFoco);
    const QStringList propostas = PropostasEmail(ClienteEmFoco, VendedorDocumento);
    // The blank first entry keeps both lists from showing a proposal as if it had been chosen.
    ListaDestino->addItem(QString());
    ListaDestino->addItems(propostas);
    ListaCopia->addItem(QString());
    ListaCopia->addItems(propostas);
    const QString pdfrel = CaminhoSistema("pdfrel.pdf");
    // The report PDF is listed only when the setting is on and the file exists; CriarEmail takes
    // it out again.
    if (ConfigAtiva("emailenviarpdf") && QFile::exists(pdfrel))
        lstAnexos->addItem(pdfrel);
    // Here MemoEmail belongs to the shared state and holds file paths, whereas the unqualified
    // MemoEmail used by the methods holds the HTML lines of the message. Blank entries are
    // skipped.
    for (const QString& arquivo : EstadoVariaveis().MemoEmail)
        if (!arquivo.trimmed().isEmpty())
            lstAnexos->addItem(arquivo.trimmed());

    connect(BtSiga, &QPushButton::clicked, this, &TFormEmailEnviar::BtEnviarClick);
    connect(BtConfig, &QPushButton::clicked, this, &TFormEmailEnviar::BtConfigClick);
    connect(salvar, &QPushButton::clicked, this, &TFormEmailEnviar::GravarClick);
    connect(sairConfig, &QPushButton::clicked, this, [this] {
        PnConfig->hide();
        EdDestino->setFocus();
    });
    connect(BtLista, &QPushButton::clicked, this, [this] {
        // Every opening goes back to the customer list with an empty search, whatever type was
        // shown before.
        CentralizarPainel(PnLista, NomePesquisa, width(), height(), true, "N");
        BtTipoClick("cliente");
    });
    connect(saida, &QPushButton::clicked, this, [this] {
        PnLista->hide();
        EdDestino->setFocus();
    });
    connect(BtSaida, &QPushButton::clicked, this, &QWidget::close);
    // textEdited fires for typing only, so the clear() in BtTipoClick does not start a query of
    // its own; BtTipoClick calls AtualizarLista itself.
    connect(NomePesquisa, &QLineEdit::textEdited, this, &TFormEmailEnviar::AtualizarLista);
    // The row is -1 when no cell is current; carregarContatos then just empties the contacts.
    connect(Lista, &QTableWidget::currentCellChanged, this, [this](int l) { carregarContatos(l); });
    connect(transfere, &QPushButton::clicked, this, [this] { Transferir(Lista, EdDestino); });
    connect(transfereCopia, &QPushButton::clicked, this, [this] { Transferir(Lista, Copia); });
    connect(transfereContato, &QPushButton::clicked, this, [this] { Transferir(Contatos, EdDestino); });
    connect(transfereContatoCopia, &QPushButton::clicked, this, [this] { Transferir(Contatos, Copia); });
    // textActivated reports only a choice made by the user, so filling the list in code never adds
    // a recipient.
    connect(ListaDestino, &QComboBox::textActivated, this,
            [this](const QString& p) { EscolherProposta(p, EdDestino); });
    connect(ListaCopia, &QComboBox::textActivated, this,
            [this](const QString& p) { EscolherProposta(p, Copia); });
    connect(anexar, &QPushButton::clicked, this, [this] {
        showMinimized();
        const QStringList arquivos = ChooseOpenFiles(this, "Anexar");
        showNormal();
        // A path already in the list is not added a second time.
        for (const QString& a : arquivos)
            if (lstAnexos->findItems(a, Qt::MatchExactly).isEmpty())
                lstAnexos->addItem(a);
    });
    // Deleting an item also removes it from the list widget; with no current item the pointer is
    // null and the delete does nothing.
    connect(apagar, &QPushButton::clicked, this, [this] { delete lstAnexos->currentItem(); });
}

// The attachment paths in the shared state serve one window; without this the next one would list
// them again.
TFormEmailEnviar::~TFormEmailEnviar()
{
    EstadoVariaveis().MemoEmail.clear();
}

// Shows the given page file, or the lines in MemoEmail when it cannot be opened, which includes an
// empty name. Only the view changes: MemoEmail, which BtEnviarClick sends, stays as it is.
void TFormEmailEnviar::mostrarMensagem(const QString& arquivoPagina)
{
    EmailAssinatura->setText(AssinaturaEmailUsuario);
    QFile f(arquivoPagina);
    if (f.open(QIODevice::ReadOnly))
        WebBrowser1->setHtml(QString::fromLatin1(f.readAll()));
    else
        WebBrowser1->setHtml(PaginaHtml(MemoEmail));
}

void TFormEmailEnviar::mostrarModal()
{
    Status->clear();
    EdDestino->setFocus();
    showMaximized();
    ExecModal(*this);
}

// Loads the message from arquivoHtml and shows pagina. In mode "N" there is no modal run:
// BtEnviarClick is called directly, so the recipient and subject must already be in the fields, or
// its check stops the send with a warning.
void TFormEmailEnviar::CriarEmailUnico(const QString& arquivoHtml, const QString& pagina,
                                       const QString& modoEnvio, const ContaEmail& dada)
{
    QFile f(arquivoHtml);
    // A file that cannot be opened gives an empty message, not the lines left from an earlier
    // call.
    MemoEmail = f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).split('\n') : QStringList();
    if (modoEnvio == "N") {
        // The caller's account replaces the one loaded by the constructor; nothing is saved to the
        // settings.
        conta = dada;
        AssinaturaEmailUsuario = dada.conta;
        mostrarMensagem(pagina);
        BtEnviarClick();
        return;
    }
    setWindowTitle("Enviar E-mail");
    mostrarMensagem(pagina);
    mostrarModal();
}

// Builds a simple page from plain text lines and opens the window on it. A blank cliente keeps the
// customer already in focus.
void TFormEmailEnviar::CriarEmail(const QString& cliente, const QStringList& texto)
{
    const QString pdfrel = CaminhoSistema("pdfrel.pdf");
    // This message goes without the report PDF, so both the file and the list entry the
    // constructor may have made for it are removed.
    QFile::remove(pdfrel);
    for (QListWidgetItem* item : lstAnexos->findItems(pdfrel, Qt::MatchExactly))
        delete item;
    if (!cliente.trimmed().isEmpty()) {
        ClienteEmFoco = cliente;
        EdFoco->setText(cliente);
    }
    // The declared charset agrees with the Latin-1 encoding BtEnviarClick uses for the copy on
    // disk.
    MemoEmail = {"<html>",
                 "<head>",
                 "<title>Nota Simples</title>",
                 "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">",
                 "</head>",
                 "<body bgcolor=\"#FFFFFF\" text=\"#000000\">",
                 "<table width=\"632\" border=\"1\"><tr><td><font face=\"Arial\" size=\"2\"><b>--</b>"};
    // An empty texto falls back to the lines in MemoX. Each line is escaped so that its characters
    // cannot act as tags: "A < B" becomes "A &lt; B<br>".
    for (const QString& l : texto.isEmpty() ? EstadoVariaveis().MemoX : texto)
        MemoEmail << l.toHtmlEscaped() + "<br>";
    MemoEmail << "</font></td></tr></table>"
              << "<table width=\"632\" border=\"1\"><tr><td><font face=\"Arial\" size=\"1\"><a "
                 "href=\"https://zefra.com.br\">Enviado pelo sistema Zefra</a></font></td></tr></table>"
              << "</body>"
              << "</html>";
    setWindowTitle("Enviar Email");
    // The empty name makes mostrarMensagem show the lines just built.
    mostrarMensagem({});
    mostrarModal();
}

// Sends in a fixed order: connection, field check, copy on disk, send, close. The two checks
// return early and leave the window open for correction.
void TFormEmailEnviar::BtEnviarClick()
{
    if (!TestarInternet(true)) {
        Aviso(NomeUsuario + ", você não está conectado a Intenet !!!", Assunto);
        return;
    }
    // An empty mensagem in the result means the send may go ahead; otherwise campo names the field
    // to correct.
    const FaltaEnvio falta = VerificarEnvio(EdDestino->toPlainText(), Copia->toPlainText(), Assunto->text(),
                                            conta, BtConfig->isEnabled());
    if (!falta.mensagem.isEmpty()) {
        // The panel is opened before the warning because CfServidor, which may receive the focus,
        // sits inside it.
        if (falta.abrirConfiguracao)
            BtConfigClick();
        // Any name not listed here, an empty one included, leads to the recipient box.
        QWidget* foco = falta.campo == "Assunto"           ? static_cast<QWidget*>(Assunto)
                        : falta.campo == "EmailAssinatura" ? static_cast<QWidget*>(EmailAssinatura)
                        : falta.campo == "servidor"        ? static_cast<QWidget*>(CfServidor)
                                                           : static_cast<QWidget*>(EdDestino);
        Aviso(falta.mensagem, foco);
        return;
    }
    Status->setText(" Enviando....");
    // The page the window shows is the message that goes; its copy "email.htm" is kept in the
    // program folder (the window's working folder), readable by this user only.
    QFile f(CaminhoSistema("email.htm"));
    // If the copy cannot be opened the send still goes on, since EnviarEmail receives the lines
    // from MemoEmail and not from this file.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        f.write(PaginaHtml(MemoEmail).toLatin1());
    f.close();
    const ContaEmail usada = ContaEmailComUsuario(conta);
    // Set before the call, so it tells that a send was attempted; the outcome is in
    // resultadoEnvio.
    enviado = true;
    // The page written is handed over: a model file left in another folder must not replace it.
    resultadoEnvio = EnviarEmail(ImageFilesMemo, "Nota Simples", EdDestino->toPlainText(),
                                 Copia->toPlainText(), Assunto->text(), usada, Referencia1, Referencia2, {}, MemoEmail);
    close();
}

// Refills the boxes from conta at each opening, so values typed earlier but not saved are dropped.
// An empty protocol is shown as "Não usar".
void TFormEmailEnviar::BtConfigClick()
{
    CfServidor->setText(conta.servidor);
    CfConta->setText(conta.conta);
    CfSenha->setText(conta.senha);
    CfProtocolo->setCurrentText(conta.protocolo.isEmpty() ? QString("Não usar") : conta.protocolo);
    CfPorta->setText(conta.porta);
    CentralizarPainel(PnConfig, CfServidor, width(), height(), true, "N");
}

void TFormEmailEnviar::GravarClick()
{
    // The values are positional: account, password, server, port, protocol. They are all strings,
    // so a swapped pair would still compile. The password alone among the typed boxes is not
    // trimmed, because a space can be part of it.
    const ContaEmail nova{CfConta->text().trimmed(), CfSenha->text(), CfServidor->text().trimmed(),
                          CfPorta->text().trimmed(), CfProtocolo->currentText()};
    GravarConfigEmail(nova);
    // Read back from the settings, so the window goes on with the account as stored.
    conta = AssimilaConfigEmail();
    PnConfig->hide();
    EdDestino->setFocus();
}

void TFormEmailEnviar::BtTipoClick(const QString& tipo)
{
    static const QHash<QString, QString> legendas{{"cliente", "Cliente"},   {"amigos", "Parceiro"},
                                                  {"fornec", "Fornecedor"}, {"vendedor", "Vendedor"},
                                                  {"clipot", "Potencial"},  {"indica", "Indicador"}};
    // Must be set before AtualizarLista, which builds its query from it; carregarContatos reads it
    // too.
    tipoLista = tipo;
    NomePesquisa->clear();
    LbPesquisa->setText("Nome para pesquisa de " + legendas.value(tipo));
    // The contacts area, with its own transfer buttons, belongs to the customer list alone.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Contatos, PnLista->findChild<QPushButton*>("TransfereContato"),
                                         PnLista->findChild<QPushButton*>("TransfereContatoCopia")})
        if (w)
            w->setVisible(tipo == "cliente");
    // The search box has just been emptied, so the list is loaded with an empty search text.
    AtualizarLista({});
}

// Runs the search again for the current type at each edit of the name. The table is emptied first,
// so a query that fails leaves no rows of the previous search.
void TFormEmailEnviar::AtualizarLista(const QString& texto)
{
    Dataset ds(&QvDbGlobal().Rede);
    Lista->clear();
    Lista->setRowCount(0);
    if (!AbrirSql(ds, &QvDbGlobal().Rede, SqlListaContatos(tipoLista, texto)))
        return;
    Lista->setColumnCount(2);
    Lista->setHorizontalHeaderLabels({tipoLista == "cliente" ? "Nome Fantasia" : "Nome", "Email"});
    // The rows must exist before setItem can place anything in them.
    Lista->setRowCount(ds.recordCount());
    int l = 0;
    for (ds.first(); !ds.eof(); ds.next(), ++l) {
        Lista->setItem(l, 0, new QTableWidgetItem(ds.field(0).asString()));
        // The address is taken from the last field of the query, whatever their number: with three
        // fields, 0 and 2 are shown and 1 is ignored. SqlListaContatos must therefore return the
        // name first and the address last.
        Lista->setItem(l, 1, new QTableWidgetItem(ds.field(ds.fieldCount() - 1).asString()));
    }
}

// Loads the contacts of the customer picked, found by the trade name shown in the first column of
// Lista. For other types, or with no row or item, the table is just left empty.
void TFormEmailEnviar::carregarContatos(int linha)
{
    Contatos->clear();
    Contatos->setRowCount(0);
    if (tipoLista != "cliente" || linha < 0 || !Lista->item(linha, 0))
        return;
    Dataset ds(&QvDbGlobal().Rede);
    if (!AbrirSql(ds, &QvDbGlobal().Rede,
                  "select contato,email,fantasia from contat where fantasia=" +
                      ColocarAspas(Lista->item(linha, 0)->text())))
        return;
    Contatos->setColumnCount(2);
    Contatos->setRowCount(ds.recordCount());
    int l = 0;
    for (ds.first(); !ds.eof(); ds.next(), ++l) {
        Contatos->setItem(l, 0, new QTableWidgetItem(ds.fieldByName("contato").asString()));
        Contatos->setItem(l, 1, new QTableWidgetItem(ds.fieldByName("email").asString()));
    }
}

// Serves both tables, because each keeps the address in column 1. No current row, a missing item
// and a blank cell all end as an empty address and the same warning.
void TFormEmailEnviar::Transferir(QTableWidget* origem, QPlainTextEdit* destino)
{
    const int linha = origem->currentRow();
    const QTableWidgetItem* item = linha >= 0 ? origem->item(linha, 1) : nullptr;
    const QString endereco = item ? item->text().trimmed() : QString();
    if (endereco.isEmpty()) {
        Aviso(NomeUsuario + ", não existe email para Transferir !!!");
        return;
    }
    // The address joins those already in the box; AcrescentarEndereco returns the whole new text,
    // which replaces the old one.
    destino->setPlainText(AcrescentarEndereco(destino->toPlainText(), endereco));
}

// A proposal that yields no address is ignored without a warning, unlike in Transferir.
void TFormEmailEnviar::EscolherProposta(const QString& proposta, QPlainTextEdit* destino)
{
    const QString endereco = EnderecoDaProposta(proposta);
    if (!endereco.isEmpty())
        destino->setPlainText(AcrescentarEndereco(destino->toPlainText(), endereco));
}
