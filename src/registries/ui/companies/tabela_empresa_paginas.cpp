/*
 * Builds the tabs under the company list and keeps their controls in step with the current row.
 * Lists and boxes are kept in escolhas_ and marcas_ as pairs of column and widget: a user's change
 * asks for the edit and writes the field, and mostrarEscolhas then repaints from the row. The
 * document counters take their own path: lerNumeracao reads them and remembers which recno they
 * belong to, and GravarNumeracao hands them back with that recno. The flag mostrandoEscolhas_ is
 * shared by both paths and tells a repaint from a change made by the user.
 */
#include "fiscal/dfe/issuing/certificado_empresa.h"
#include "registries/companies/empresa_numeracao.h"
#include "registries/ui/companies/tabela_empresa.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "platform/sql/dataset.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// The pages under the company list: each follows the current row; the lists and boxes that
// are no plain edits are bound here, the edits by the registry cycle.

namespace {

// The page must already have a layout, since the button is added to it without a check; that is
// why the logo page gets its QVBoxLayout before its first button.
QPushButton* BotaoPaginaEmpresa(QWidget* pagina, const QString& texto)
{
    auto* b = new QPushButton(texto, pagina);
    pagina->layout()->addWidget(b);
    return b;
}

// Reuses the form a page already has, so later rows land below the existing ones, and creates one
// only for a page without a layout. A page holding another kind of layout must not be passed,
// because Qt does not replace a layout that is already installed.
QFormLayout* FormularioPagina(QWidget* pagina)
{
    if (auto* form = qobject_cast<QFormLayout*>(pagina->layout()))
        return form;
    return new QFormLayout(pagina);
}

// Runs a handler that may end in the cycle's silent abort (a refused edit).
template <typename F> void SemAbortar(F&& f)
{
    // Only SilentAbort ends here; other exceptions pass through. The catch matters because the
    // callers are signal handlers, and an exception must not travel on into Qt's event loop.
    try {
        f();
    } catch (const SilentAbort&) {
    }
}

} // namespace

// The order of the calls matters where a page is appended with addTab, as it sets the order of the
// tabs: "Numeração" is added before "Sped Fiscal", and "Cálculo de impostos" after both.
void TTabelaEmpresa::montarPaginas()
{
    montarPaginaFiscal();
    QWidget* complemento =
        adicionarPagina("Complemento nota movimento",
                        {{"empresanomecompleto", "Nome da Empresa"},
                         {"vendamensagem", "Mensagem que deve aparecer no Topo das Notas"},
                         {"vendadados", "( Endereço + Cnpj + Telefone ) para o topo das Notas"},
                         {"siglaestado", "Sigla do Estado [F3]", Rotina::Maiusculas}},
                        principal());
    // The label is taken from the form through its field, and the event filter is what lets a
    // plain label react to the mouse. The pointer is tested because labelForField gives null when
    // the form has no label for that field.
    RotuloEstado = FormularioPagina(complemento)->labelForField(campoPagina("siglaestado"));
    if (RotuloEstado)
        RotuloEstado->installEventFilter(this);
    LbDescricaoEstado = new QLabel(complemento);
    LbDescricaoEstado->setObjectName("LbDescricaoEstado");
    FormularioPagina(complemento)->addRow("Descrição do Estado", LbDescricaoEstado);
    montarNumeracao();
    montarPaginaSped();
    montarPaginasAcesso();
    adicionarPagina("Cte / Mdfe",
                    {{"seriemdfe", "Série da MDFe"}, {"seriecte", "Série CTe"}, {"rntrc", "Rntrc"}},
                    principal());
    adicionarPagina("Extra", {{"codigomerial", "Código Merial (NeoGrid)"}}, principal());
    auto* horario = new QWidget(Pagina);
    new QVBoxLayout(horario);
    Pagina->addTab(horario, "Horário Servidor");
    montarPaginaImpostos();

    auto* logo = new QWidget(Pagina);
    auto* l = new QVBoxLayout(logo);
    l->addWidget(new QLabel("Escolha uma imagem BMP ou JPG de no máximo 300 x 150 pixels.", logo));
    connect(BotaoPaginaEmpresa(logo, "Localizar imagem"), &QPushButton::clicked, this, [this] {
        // The right is checked before the file dialog opens, so a user who may not change the logo
        // is not asked to choose an image first. An empty path means nothing was chosen, and the
        // logo stays as it is.
        if (!podeAlterarLogo())
            return;
        const QString arquivo = ChooseOpenFile(this, "Logomarca", {}, "Imagens (*.jpg *.jpeg *.bmp *.png)");
        if (!arquivo.isEmpty())
            LocalizarImagem(arquivo);
    });
    connect(BotaoPaginaEmpresa(logo, "Apagar logomarca"), &QPushButton::clicked, this,
            [this] { ApagarLogomarca(); });
    // Built last but inserted at index 0, so the logo is the first tab and the others move one
    // place to the right.
    Pagina->insertTab(0, logo, "Logomarca");
}

void TTabelaEmpresa::montarPaginaFiscal()
{
    QWidget* fiscal =
        adicionarPagina("Nota Eletrônica, Nota consumidor, Sat, Sintegra, Sped e DMS",
                        {{"descricao", "Nome Empresa"},
                         {"fantasia", "Fantasia"},
                         {"razaosocial", "Razão Social", Rotina::Maiusculas},
                         {"cnpj", "CNPJ (use ponto e barra)"},
                         {"cga", "CGA"},
                         {"ativo", "Ativo (S/N)", Rotina::Maiusculas},
                         {"inscricaoestadual", "Inscrição Estadual "},
                         {"endereco", "Endereço (34 Caracteres)", Rotina::Maiusculas},
                         {"cidade", "Cidade", Rotina::Maiusculas},
                         {"cep", "CEP (8 Caracteres)"},
                         {"codigoconvenio", "Cód Convênio"},
                         {"bairro", "Bairro (15 Caracteres)"},
                         {"contato", "Nome Contato (28 Caracteres)"},
                         {"codigonatureza", "Nat Operação"},
                         {"faxestado", "WhatsApp"},
                         {"codigoarquivo", "Cód Arquivo"},
                         {"complemento", "Complemento  (22 Caracteres)"},
                         {"numero", "Número"},
                         {"inscricaomunicipal", "Inscrição Municipal"},
                         {"codigocnae", "Código CNAE"},
                         {"serial", "Serial da Impressora"},
                         {"numerosequencial", "Núm Sequencial da Imrpessora"},
                         {"spedidentificacaoestabelecimento", "Identificação do Estabelecimento"},
                         {"nfcetoken", "ID CSC NFCe"},
                         {"serienotafiscal", "Série da NFe e NFc"},
                         {"spedcod_cta", "Conta Contábil Inventário"},
                         {"nfcecsc", "CSC NFCe"},
                         {"telefone", "Fone (DDD+Num)"}},
                        principal());
    // The state's code is typed here too, beside the address the fiscal files carry.
    if (QFormLayout* form = FormularioPagina(fiscal)) {
        // The new row goes right below "bairro": if that field sits in form row 11, the state code
        // is inserted as row 12. linha starts at -1 so that a field not found on the form would
        // give row 0, the top, and not an undefined position.
        int linha = -1;
        QFormLayout::ItemRole papel;
        form->getWidgetPosition(campoPagina("bairro"), &linha, &papel);
        auto* sigla = new QLineEdit(fiscal);
        sigla->setObjectName("DbsiglaestadoFiscal");
        form->insertRow(linha + 1, "Sigla Estado", sigla);
        // Bound to the same column as the state field of the page "Complemento nota movimento", so
        // both edits work on one value of the row, in upper case.
        ligarCampo(sigla, principal(), "siglaestado", Rotina::Maiusculas);
    }
    // The item text itself is what the column stores. Changing the wording of an item would leave
    // rows saved with the old text without a match, and the list would show them as blank.
    ligarEscolha(fiscal, "Tipo QrCode", "nfceqrcode", {"Versão 2", "Versão 3"});
    auto* certificado = BotaoPaginaEmpresa(fiscal, "Definir Certificado");
    certificado->setObjectName("BtCertificado");
    connect(certificado, &QPushButton::clicked, this,
            [this] { SemAbortar([this] { DefinirCertificadoClick(); }); });
}

void TTabelaEmpresa::montarPaginaSped()
{
    auto* sped = new QTabWidget(Pagina);
    sped->setObjectName("PgSped");
    // The sub-pages are built on the main page control (the cycle binds their edits) and then
    // moved under "Sped Fiscal".
    QWidget* contabilidade = adicionarPagina("Contabilidade",
                                             {{"spedcontadornome", "Nome do Contador"},
                                              {"spedcontadorendereco", "Endereço"},
                                              {"spedcontadorcomplemento", "Complemento"},
                                              {"spedcontadorcidade", "Cidade"},
                                              {"spedcontadorcidadecodigo", "Código da Cidade"},
                                              {"spedcontadorcnpj", "CNPJ"},
                                              {"spedcontadoremail", "Email"},
                                              {"spedcontadorbairro", "Bairro"},
                                              {"spedcontadorfone", "Fone"},
                                              {"spedcontadorcrc", "CRC"},
                                              {"spedcontadorcep", "CEP"},
                                              {"spedcontadornum", "Número"},
                                              {"spedcontadorcpf", "CPF"},
                                              {"spedcontadorfax", "Fax"},
                                              {"suframa", "Suframa"}},
                                             principal());
    // removeTab takes the page off the tab bar without deleting it, so the widget and its bound
    // edits live on; the addTab that follows gives it its new parent.
    Pagina->removeTab(Pagina->indexOf(contabilidade));
    sped->addTab(contabilidade, "Contabilidade");
    auto* registro1010 = new QWidget(sped);
    new QFormLayout(registro1010);
    const std::pair<const char*, const char*> indicadores[] = {
        {"spedfiscind_exp", "IND_EXP"},     {"spedfiscind_ccrf", "IND_CCRF"},
        {"spedfiscind_comb", "IND_COMB"},   {"spedfiscind_usina", "IND_USINA"},
        {"spedfiscind_va", "IND_VA"},       {"spedfiscind_ee", "IND_EE"},
        {"spedfiscind_cart", "IND_CART"},   {"spedfiscind_form", "IND_FORM"},
        {"spedfiscind_aer", "IND_AER"},     {"spedfiscind_giaf1", "IND_GIAF1"},
        {"spedfiscind_giaf3", "IND_GIAF3"}, {"spedfiscind_giaf4", "IND_GIAF4"}};
    // Each indicator becomes a list with a blank entry, "N" and "S". The blank lets a row without
    // a value be shown as such and not as "N".
    for (const auto& [coluna, rotulo] : indicadores)
        ligarEscolha(registro1010, rotulo, coluna, {"N", "S"});
    sped->addTab(registro1010, "Reg. 1010");
    Pagina->addTab(sped, "Sped Fiscal");
}

void TTabelaEmpresa::montarPaginasAcesso()
{
    QWidget* farmacia =
        adicionarPagina("Zefra Farmácia", {{"farmaciausuario", "Usuário Farmácia popular"}}, principal());
    EdSenhaFarmacia = senhaAcesso(farmacia, "Senha Farmácia popular", "farmaciasenha");
    ligarEscolha(farmacia, "Ambiente Farmácia popular", "farmaciaambiente", {"Produção", "Homologação"});
    // The payment forms are read once, while the page is built, so one registered later is not in
    // this list. If the query does not open, the list holds only its blank entry. The combo is
    // editable in either case, so a description outside the list can still be typed and shown.
    QStringList formas;
    Dataset ds;
    if (AbrirSql(ds, &QvDbGlobal().Rede, "select descricao from formapag order by descricao"))
        for (ds.first(); !ds.eof(); ds.next())
            formas << ds.fieldByName("descricao").asString();
    CbFarmaciaPagamento =
        ligarEscolha(farmacia, "Forma Pagamento Farmácia popular", "farmaciapagamento", formas, true);
    CbFarmaciaPagamento->setMaxVisibleItems(7);
    // Its events pass through eventFilter of this window, as those of RotuloEstado do.
    CbFarmaciaPagamento->installEventFilter(this);

    QWidget* acesso = adicionarPagina("Acesso", {{"ifood_user", "Usuário ifood"}}, principal());
    EdSenhaIfood = senhaAcesso(acesso, "Senha ifood", "ifood_pass");
    auto* mostrar = new QPushButton("Mostrar / esconder senha", acesso);
    mostrar->setObjectName("LbSenhaIfood");
    FormularioPagina(acesso)->addRow({}, mostrar);
    connect(mostrar, &QPushButton::clicked, this, [this] { MostrarSenhaIfood(); });
}

void TTabelaEmpresa::montarPaginaImpostos()
{
    auto* impostos = new QWidget(Pagina);
    new QFormLayout(impostos);
    const std::pair<const char*, const char*> caixas[] = {
        {"atividadenfeipibaseicms",
         "NFe - somar Ipi na base de calculo do Icms para cliente com determinada atividade"},
        {"nfebasecalculocomfrete", "NFe - somar Frete na base de cálculo do Icms"},
        {"nfebasecalculocomacrescimo", "NFe - somar acréscimo na base de cálculo do icms"},
        {"nfeobservacaopadrao", "NFe - Usar observação padrão para optante pelo simples nacional"},
        {"nfedestacaricmsnormal", "NFe - não destacar icms normal"},
        {"nfebasecalculocomipi", "NFe - somar Ipi na base de calculo do Icms para cliente pessoa fisica"},
        {"calcularicmsretido", "Calcular icms retido"},
        {"calcularreducaoicmscpf",
         "Usar % de redução de na base cálculo do Icms Substituição para pessoa Física"},
        {"empresasimplesnacional", "Minha empresa está enquadrada no Simples Nacional"},
        {"icmsvendaestadocliente", "Lançar ICMS do produto da venda em função do estado do cliente"},
        {"usarformulapersonalizadaicm", "Usar cálculo do ICMS personalizado por CFOP"},
        {"nfecalcimportacaoalternativo", "cálculo de importação alternativo"}};
    // The key of each pair is the column and the text is the caption, so a new tax option needs
    // only a new pair here and a column that stores "T" or "F".
    for (const auto& [coluna, rotulo] : caixas)
        ligarMarca(impostos, QString::fromUtf8(rotulo), coluna);
    Pagina->addTab(impostos, "Cálculo de impostos");
}

void TTabelaEmpresa::montarNumeracao()
{
    auto* pagina = new QWidget(Pagina);
    auto* l = new QVBoxLayout(pagina);
    // One grid row for each entry of ContadoresEmpresa. The row index is the only link between the
    // grid, numeracaoLida_ and the list built in GravarNumeracao, so the rows must keep this order
    // and must not be sorted.
    GradeNumeracao = new QTableWidget(int(ContadoresEmpresa().size()), 2, pagina);
    GradeNumeracao->setObjectName("GradeNumeracao");
    GradeNumeracao->setHorizontalHeaderLabels({"Documento", "Número"});
    GradeNumeracao->horizontalHeader()->setStretchLastSection(true);
    GradeNumeracao->verticalHeader()->hide();
    int linha = 0;
    for (const auto& c : ContadoresEmpresa()) {
        auto* titulo = new QTableWidgetItem(QString::fromUtf8(c.titulo));
        // Enabled without the editable flag: the document name can be read but not typed over.
        titulo->setFlags(Qt::ItemIsEnabled);
        GradeNumeracao->setItem(linha, 0, titulo);
        GradeNumeracao->setItem(linha, 1, new QTableWidgetItem);
        ++linha;
    }
    // Connected after the cells are created, so filling the grid does not run the handler.
    // itemChanged comes when the new text is already in the cell, so a refusal has to put the old
    // one back: with 120 read and 121 typed, the cell returns to 120. The flag is raised around
    // that setText because it emits itemChanged again, and lowered before the message appears.
    connect(GradeNumeracao, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (mostrandoEscolhas_ || item->column() != 1 || BtEditar->isEnabled())
            return;
        // The counters share the company row's edit right.
        mostrandoEscolhas_ = true;
        item->setText(numeracaoLida_.value(item->row()));
        mostrandoEscolhas_ = false;
        MostrarMensagem(NomeUsuario + opcoes().mensagemSemDireitoAlterar, "Atenção", "OK", {.cor = Vermelho});
    });
    l->addWidget(GradeNumeracao);
    Pagina->addTab(pagina, "Numeração");
}

QComboBox* TTabelaEmpresa::ligarEscolha(QWidget* pagina, const QString& rotulo, const QString& coluna,
                                        const QStringList& itens, bool editavel)
{
    auto* cb = new QComboBox(pagina);
    cb->setObjectName("Cb" + coluna);
    cb->setEditable(editavel);
    // The blank entry must stay first: mostrarEscolhas falls back to index 0 for a value it does
    // not find. It is added before the connect, so filling the list writes nothing to the row.
    cb->addItem({});
    cb->addItems(itens);
    FormularioPagina(pagina)->addRow(rotulo, cb);
    escolhas_.emplace_back(coluna, cb);
    // The column is captured by value because the parameter is a reference that may be gone when
    // the signal fires. On an editable list the signal also comes while the user types, so the
    // field follows the text as it changes.
    connect(cb, &QComboBox::currentTextChanged, this, [this, coluna](const QString& texto) {
        if (mostrandoEscolhas_)
            return;
        SemAbortar([&] {
            if (principal().active() && !principal().isEmpty() && PedirEdicao())
                principal().fieldByName(coluna).setAsString(texto);
        });
        // Runs after a refused edit as well, whether PedirEdicao returned false or ended in the
        // silent abort. With "N" in the row and "S" chosen, a refusal brings the list back to "N".
        mostrarEscolhas();
    });
    return cb;
}

QCheckBox* TTabelaEmpresa::ligarMarca(QWidget* pagina, const QString& rotulo, const QString& coluna)
{
    auto* caixa = new QCheckBox(rotulo, pagina);
    caixa->setObjectName("Ck" + coluna);
    FormularioPagina(pagina)->addRow(caixa);
    marcas_.emplace_back(coluna, caixa);
    // Follows the same course as the lists: a repaint is ignored, the edit is requested only when
    // there is a row, and the box is then shown again from the field, which undoes a refused
    // click.
    connect(caixa, &QCheckBox::toggled, this, [this, coluna](bool marcada) {
        if (mostrandoEscolhas_)
            return;
        SemAbortar([&] {
            if (principal().active() && !principal().isEmpty() && PedirEdicao())
                principal().fieldByName(coluna).setAsString(marcada ? "T" : "F");
        });
        mostrarEscolhas();
    });
    return caixa;
}

QLineEdit* TTabelaEmpresa::senhaAcesso(QWidget* pagina, const QString& rotulo, const QString& coluna)
{
    auto* edit = new QLineEdit(pagina);
    edit->setObjectName("Db" + coluna);
    edit->setEchoMode(QLineEdit::Password);
    FormularioPagina(pagina)->addRow(rotulo, edit);
    // textEdited fires only for typing, so the clear() done by mostrarEscolhas does not ask for an
    // edit. The handler does not write the text to the field, and the edit is not in escolhas_, so
    // the typed password stays in the box alone.
    connect(edit, &QLineEdit::textEdited, this, [this, edit] {
        SemAbortar([&] {
            if (!principal().active() || principal().isEmpty() || !PedirEdicao())
                edit->clear();
        });
    });
    return edit;
}

// Gives nullptr for a column that was not bound through ligarEscolha, so the result needs a test
// when the column is not a fixed one.
QComboBox* TTabelaEmpresa::escolha(const QString& coluna) const
{
    for (const auto& [c, cb] : escolhas_)
        if (c == coluna)
            return cb;
    return nullptr;
}

QCheckBox* TTabelaEmpresa::marca(const QString& coluna) const
{
    for (const auto& [c, caixa] : marcas_)
        if (c == coluna)
            return caixa;
    return nullptr;
}

// Repaints lists, boxes and password hints from the current row. A call made while a repaint is
// running returns at once, and the flag keeps the signals fired by the setters from being taken
// for user changes and asking for an edit.
void TTabelaEmpresa::mostrarEscolhas()
{
    if (mostrandoEscolhas_)
        return;
    mostrandoEscolhas_ = true;
    const bool temLinha = principal().active() && !principal().isEmpty();
    // Without a row, or when the column is not found, the value is empty: lists go blank, boxes
    // are unchecked and the password hint disappears.
    const auto valor = [&](const QString& coluna) {
        Field* f = temLinha ? principal().findField(coluna) : nullptr;
        return f ? f->asString() : QString();
    };
    for (const auto& [coluna, cb] : escolhas_) {
        const QString v = valor(coluna);
        if (cb->isEditable())
            cb->setCurrentText(v);
        else
            cb->setCurrentIndex(std::max(0, cb->findText(v)));
    }
    // Only an exact "T" checks the box; "F", an empty value and a missing row look the same.
    for (const auto& [coluna, caixa] : marcas_)
        caixa->setChecked(valor(coluna) == "T");
    // A stored password is never put back on the screen: the box only says there is one.
    const bool navegando = principal().state() == Dataset::State::Browse;
    for (const auto& [edit, coluna] :
         {std::pair{EdSenhaFarmacia, "farmaciasenha"}, {EdSenhaIfood, "ifood_pass"}}) {
        if (!edit)
            continue;
        // Cleared only while browsing. This method also runs during an edit, each time a list or
        // box changes, and clearing then would lose a password just typed and not yet saved.
        if (navegando)
            edit->clear();
        edit->setPlaceholderText(valor(coluna).isEmpty() ? QString() : "(senha gravada)");
    }
    mostrandoEscolhas_ = false;
}

void TTabelaEmpresa::MostrarSenhaIfood()
{
    // Switches only how the box draws its text; the content and the row are unaffected.
    EdSenhaIfood->setEchoMode(EdSenhaIfood->echoMode() == QLineEdit::Password ? QLineEdit::Normal
                                                                              : QLineEdit::Password);
}

void TTabelaEmpresa::lerNumeracao()
{
    if (!GradeNumeracao)
        return;
    // The recno is kept with the numbers so that they are saved to the company they were read
    // from. Without a row it is empty, which makes GravarNumeracao return without doing anything.
    recnoNumeracao_ = principal().active() && !principal().isEmpty()
                          ? principal().fieldByName("recno").asString()
                          : QString();
    numeracaoLida_ = LerNumeracaoEmpresa(recnoNumeracao_);
    // setText emits itemChanged, and the flag stops the handler from treating the fill as typing
    // without the right. value(i) gives an empty text when the list is shorter than the grid.
    mostrandoEscolhas_ = true;
    for (int i = 0; i < GradeNumeracao->rowCount(); ++i)
        GradeNumeracao->item(i, 1)->setText(numeracaoLida_.value(i));
    mostrandoEscolhas_ = false;
}

void TTabelaEmpresa::GravarNumeracao()
{
    if (!GradeNumeracao || recnoNumeracao_.isEmpty())
        return;
    QStringList novos;
    for (int i = 0; i < GradeNumeracao->rowCount(); ++i)
        novos << GradeNumeracao->item(i, 1)->text();
    // Both lists are passed, the numbers as read and as they stand now, matched by position. An
    // empty motivo means success, and reading again makes the saved numbers the starting point for
    // the next save.
    const ResultadoNumeracao r = GravarNumeracaoEmpresa(recnoNumeracao_, numeracaoLida_, novos);
    if (r.motivo.isEmpty()) {
        lerNumeracao();
        return;
    }
    // With recarregar the grid is read anew and the typed numbers are dropped; otherwise they
    // remain in the cells for the user to correct. The page is brought forward before the message
    // so that the user sees the grid it speaks of.
    if (r.recarregar)
        lerNumeracao();
    mostrarPagina("Numeração");
    MostrarMensagem(NomeUsuario + r.motivo, "Atenção", "OK", {.cor = Vermelho});
    GradeNumeracao->setFocus();
}
