// The MDF-e screen's detail panel: the register row's own fields on its pages, and the transport
// rows of the manifest in grids that follow one another (unloading place -> references ->
// transport units -> cargo units and their seals). Rows are included by the auxiliary-table
// editors and deleted here one at a time.

#include "fiscal/mdfe/ui/tela_mdfe.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/mensagem.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/decimal.h"
#include "platform/sql/connection.h"
#include "widgets/dialogs/f3_ajuda_sql.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>

// Builds the panel that edits one manifest, loads a register row into it, tells whether anything
// was changed and stores it back. The fields live in a map keyed by column name, so loading,
// comparing and saving go through the same names. Grids are opened by key: the manifest's id opens
// the top ones, and the current row of each parent supplies the key of the grids below it.
// montarDetalhe has to run before anything else here, as the other methods expect its widgets and
// grids to exist. A load remembers what the fields show, a save compares against that, and a new
// row is loaded again after its first save so that its transport rows can be added.
const QStringList UfsDetalheMDFe{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                                 "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                                 "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

namespace {

// An amount as the server writes it ("1000.0050"), shown in the edit's form with two places and
// thousands points ("1.000,01"): read digit for digit and rounded once, halves up, as the XML
// writes it; the double nearest 1000.005 lies below it and showed "1.000,00". Nothing readable is
// an empty edit.
QString ValorMostradoMDFe(const QString& banco)
{
    // Takes the text of a numeric column, never text typed by the user: the point is read as the
    // decimal mark here, while in the edits it separates thousands.
    const std::optional<dfe::Decimal> valor = dfe::Decimal::ler(banco.trimmed().toStdString());
    if (!valor)
        return {};
    // The sign is taken off before grouping, so that it does not count as a digit: "-123456.7"
    // becomes "123456.70" here and ends as "-123.456,70".
    QString t = QString::fromStdString(valor->formatar(2));
    QString sinal;
    if (t.startsWith(QLatin1Char('-'))) {
        sinal = QStringLiteral("-");
        t.remove(0, 1);
    }
    const qsizetype ponto = t.indexOf(QLatin1Char('.'));
    const QString inteiro = ponto < 0 ? t : t.left(ponto);
    const QString fracao = ponto < 0 ? QStringLiteral("00") : t.mid(ponto + 1);
    QString r;
    for (qsizetype i = 0; i < inteiro.size(); ++i) {
        // A point goes in wherever a multiple of three digits is still to come, but never in front
        // of the first digit. For "1234567" that is at i = 1 (six left) and i = 4 (three left),
        // giving "1.234.567".
        if (i > 0 && (inteiro.size() - i) % 3 == 0)
            r += QLatin1Char('.');
        r += inteiro[i];
    }
    // A small negative amount that rounds to nothing loses its sign: -0.004 is shown as "0,00",
    // not "-0,00".
    if (valor->arredondado(2).zero())
        sinal.clear();
    return sinal + r + QLatin1Char(',') + fracao;
}

// The documents page's grids in the order of their focus number.
const GradeMDFe GradesDocumentosMDFe[] = {GradeMDFe::Descarregamento,   GradeMDFe::Referenciada,
                                          GradeMDFe::UnidadeTransporte, GradeMDFe::LacresTransporte,
                                          GradeMDFe::UnidadeCarga,      GradeMDFe::LacresCarga};

// The one reader for every kind of field in the panel, used both for the remembered texts and for
// saving, so the two can be compared directly. A null pointer or another kind of widget reads as
// empty text and raises no error.
QString TextoCampoDetalhe(const QWidget* w)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return t->toPlainText();
    return {};
}

// Counterpart of TextoCampoDetalhe: a kind of field added to one must be added to the other, or it
// would be neither filled nor read. A null pointer or another kind of widget is left alone.
void DefinirCampoDetalhe(QWidget* w, const QString& texto)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(texto);
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // A stored value outside the list (written by an older version) is shown and kept, not
        // emptied by the next "Salvar".
        if (!texto.isEmpty() && c->findText(texto) < 0)
            c->addItem(texto);
        // An empty text is not found in the list and gives index -1, which clears the choice left
        // by the row shown before. Setting the index from code does not emit activated, so loading
        // a row does not set off the modality check.
        c->setCurrentIndex(c->findText(texto));
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        t->setPlainText(texto);
}

// The object name is more than a label: montarDetalhe looks up two of these buttons by it to
// change their captions.
QPushButton* BotaoDetalheMDFe(QWidget* dono, const QString& nome, const QString& legenda,
                              const QString& dica = {})
{
    auto* b = new QPushButton(legenda, dono);
    b->setObjectName(nome);
    b->setToolTip(dica);
    return b;
}

} // namespace

// Creates one grid from its description and enters it in grades_, where the other methods look it
// up; a grid must have been built here before abrirGrade or linhaAtual is called for it. With
// `botoes` false the grid gets no buttons of its own, because the documents page shares one pair
// among its six grids.
QWidget* TFrmMDFe::montarGrade(QWidget* dono, GradeMDFe g, bool botoes)
{
    const DescricaoGradeMDFe& d = DescricaoGrade(g);
    auto* caixa = new QGroupBox(QString::fromUtf8(d.titulo), dono);
    auto* l = new QVBoxLayout(caixa);
    auto* grade = new QTableWidget(caixa);
    // The object name comes from the description and is also the stem of the button names below,
    // so changing it there affects every lookup by name.
    grade->setObjectName(QString::fromLatin1(d.nome));
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setColumnCount(int(d.colunas.size()));
    QStringList titulos;
    for (const auto& c : d.colunas)
        titulos << QString::fromUtf8(c.titulo);
    grade->setHorizontalHeaderLabels(titulos);
    // The event filter learns from the focus event which documents grid the shared include and
    // delete buttons are to act on.
    grade->installEventFilter(this);
    l->addWidget(grade);
    grades_[g] = grade;
    // Moving to another row reopens the grids that hang on this one. A move between columns of the
    // same row is ignored, otherwise each step sideways would query the database again.
    connect(grade, &QTableWidget::currentCellChanged, this, [this, g](int linha, int, int anterior) {
        if (linha == anterior)
            return;
        for (const auto& ligacao : LigacoesGradeMDFe())
            if (ligacao.pai == g)
                abrirGrade(ligacao.filha, linhaAtual(g).value(QString::fromLatin1(ligacao.campo)));
    });
    if (botoes) {
        auto* b = new QHBoxLayout;
        auto* incluir = BotaoDetalheMDFe(caixa, QString::fromLatin1(d.nome) + QStringLiteral("Incluir"),
                                         QStringLiteral("Incluir"));
        auto* excluir = BotaoDetalheMDFe(caixa, QString::fromLatin1(d.nome) + QStringLiteral("Excluir"),
                                         QStringLiteral("Excluir"));
        b->addWidget(incluir);
        b->addWidget(excluir);
        l->addLayout(b);
        connect(incluir, &QPushButton::clicked, this,
                [this, g] { tratar([this, g] { incluirDetalhe(g); }); });
        connect(excluir, &QPushButton::clicked, this,
                [this, g] { tratar([this, g] { excluirDetalhe(g); }); });
    }
    return caixa;
}

// Builds the panel once, hidden. Editable fields go into detalhe_ under the name of their column
// in danfemdfe, and from there Detalhar fills them and DetalheEmEdicao watches them without
// further code. A new field also needs its line in gravarDetalhe, or it would be shown and
// compared but not stored.
void TFrmMDFe::montarDetalhe()
{
    pnDetalhe_ = new QFrame(this);
    pnDetalhe_->setObjectName(QStringLiteral("PnDetalhe"));
    pnDetalhe_->setFrameShape(QFrame::Box);
    pnDetalhe_->hide();
    auto* raiz = new QVBoxLayout(pnDetalhe_);
    raiz->addWidget(new QLabel(QStringLiteral("Dados do manifesto"), pnDetalhe_));
    auto* barra = new QHBoxLayout;
    auto* gerarBotao =
        BotaoDetalheMDFe(pnDetalhe_, QStringLiteral("btnGerarDetalhe"), QStringLiteral("Gerar"));
    auto* salvar = BotaoDetalheMDFe(pnDetalhe_, QStringLiteral("btnSalvarDetalhe"), QStringLiteral("Salvar"));
    auto* saida = BotaoDetalheMDFe(pnDetalhe_, QStringLiteral("btnSaidaDetalhe"), QStringLiteral("Saída"));
    for (auto* b : {gerarBotao, salvar, saida})
        barra->addWidget(b);
    barra->addStretch();
    raiz->addLayout(barra);
    connect(gerarBotao, &QPushButton::clicked, this, [this] { tratar([this] { gerar(); }); });
    connect(salvar, &QPushButton::clicked, this, [this] { tratar([this] { salvarDetalhe(); }); });
    connect(saida, &QPushButton::clicked, this, [this] { saidaGeral(); });

    paginas_ = new QTabWidget(pnDetalhe_);
    paginas_->setObjectName(QStringLiteral("PgConfigurar"));
    raiz->addWidget(paginas_);
    // The name serves as object name and as key in detalhe_, and must equal the column name, since
    // Detalhar looks up the row's value by it.
    auto edit = [this](QWidget* dono, const QString& nome) {
        auto* e = new QLineEdit(dono);
        e->setObjectName(nome);
        detalhe_[nome] = e;
        return e;
    };
    // Starts with nothing chosen, so that a new row does not silently take the first item of the
    // list.
    auto combo = [this](QWidget* dono, const QString& nome, const QStringList& itens) {
        auto* c = new QComboBox(dono);
        c->setObjectName(nome);
        c->addItems(itens);
        c->setCurrentIndex(-1);
        detalhe_[nome] = c;
        return c;
    };

    // "Dados Emitente": the company's registry data the manifest is issued with, shown only.
    auto* emitente = new QWidget(paginas_);
    auto* ef = new QFormLayout(emitente);
    for (const auto& [nome, legenda] : {std::pair{"EdtEmitCnpj", "CNPJ"},
                                        {"EdtEmitIE", "Insc.Est."},
                                        {"edtEmitIM", "Insc.Municipal"},
                                        {"EdtEmitRazaoSocial", "Razão Social"},
                                        {"EdtEmitFantasia", "Fantasia"},
                                        {"EdtEmitTelefone", "Fone"},
                                        {"EdtEmitCep", "CEP"},
                                        {"EdtEmitEndereco", "Endereço"},
                                        {"EdtEmitNumero", "Número"},
                                        {"EdtEmitComplemento", "Complemento"},
                                        {"EdtEmitBairro", "Bairro"},
                                        {"EdtEmitCodigoCidade", "Cód. Cidade "},
                                        {"EdtEmitCidade", "Cidade"},
                                        {"EdtEmitUf", "UF"},
                                        {"EdtEmitPais", "País"},
                                        {"EdtEmitEmail", "e-mail"}}) {
        // These edits are kept in emitente_ and not in detalhe_: they belong to the company, so
        // they are neither filled from the manifest's row nor counted as a change in it.
        auto* e = new QLineEdit(emitente);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        emitente_[QString::fromLatin1(nome)] = e;
        ef->addRow(QString::fromUtf8(legenda), e);
    }
    paginas_->addTab(emitente, QStringLiteral("Dados Emitente"));

    // "Dados".
    auto* dados = new QWidget(paginas_);
    paginaDados_ = dados;
    auto* dl = new QHBoxLayout(dados);
    auto* df = new QFormLayout;
    dl->addLayout(df);
    // The model is a fixed text that is not entered in any map; it is neither loaded nor stored.
    auto* modelo = new QLineEdit(QStringLiteral("58"), dados);
    modelo->setReadOnly(true);
    df->addRow(QStringLiteral("Modelo"), modelo);
    // Company and vehicle are chosen with F3 only.
    for (const auto& [nome, legenda] :
         {std::pair{"empresa", "Empresa [F3]"}, {"id_veiculo", "id_veiculo [F3]"}}) {
        QLineEdit* e = edit(dados, QString::fromLatin1(nome));
        e->installEventFilter(this);
        df->addRow(QString::fromUtf8(legenda), e);
    }
    df->addRow(QStringLiteral("Série"), edit(dados, QStringLiteral("serie")));
    df->addRow(QStringLiteral("Número NF"), edit(dados, QStringLiteral("nf")));
    auto* emissao = edit(dados, QStringLiteral("emissao"));
    // The mask fixes the text at 16 characters, day to minute. Detalhar formats its date-times to
    // the same shape, and seconds have no place in it; they are kept aside in datasMostradas_.
    emissao->setInputMask(QStringLiteral("99/99/9999 99:99"));
    // A double click takes the server's clock.
    emissao->installEventFilter(this);
    df->addRow(QStringLiteral("Data e hora emissão"), emissao);
    auto* inicio = edit(dados, QStringLiteral("inicioviagem"));
    inicio->setInputMask(QStringLiteral("99/99/9999 99:99"));
    df->addRow(QStringLiteral("Data e hora início viagem"), inicio);
    df->addRow(QStringLiteral("UF"), combo(dados, QStringLiteral("uf"), UfsDetalheMDFe));
    df->addRow(QStringLiteral("Tipo emitente"),
               combo(dados, QStringLiteral("emitprestaservicotransp"),
                     {QStringLiteral("Transporta Carga Própria"), QStringLiteral("Transportadora")}));
    QComboBox* modal = combo(dados, QStringLiteral("modalidade"),
                             {QStringLiteral("Aéreo"), QStringLiteral("Aquaviário"),
                              QStringLiteral("Ferroviário"), QStringLiteral("Rodoviário")});
    // activated is emitted only when the user picks an item, so a stored modality is shown without
    // a message when a row is loaded. For the same reason, putting "Rodoviário" back below does
    // not run this check a second time.
    connect(modal, &QComboBox::activated, this, [this, modal] {
        const QString recusa = RecusaModalidadeMDFe(modal->currentText());
        if (recusa.isEmpty())
            return;
        MostrarMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Amarelo});
        modal->setCurrentText(QStringLiteral("Rodoviário"));
    });
    df->addRow(QStringLiteral("Modalidade"), modal);
    df->addRow(QStringLiteral("UF Descarga"),
               combo(dados, QStringLiteral("ufdescarregamento"), UfsDetalheMDFe));
    dl->addWidget(montarGrade(dados, GradeMDFe::Carregamento, true));
    dl->addWidget(montarGrade(dados, GradeMDFe::UfPercurso, true));
    paginas_->addTab(dados, QStringLiteral("Dados"));

    // "Rodoviário": the traction vehicle (read-only: it changes in the vehicle registry), the
    // trailers and the toll vouchers.
    auto* rodoviario = new QTabWidget(paginas_);
    rodoviario->setObjectName(QStringLiteral("PgRodoviario"));
    pgRodoviario_ = rodoviario;
    auto* tracao = new QWidget(rodoviario);
    auto* tl = new QHBoxLayout(tracao);
    auto* tf = new QFormLayout;
    tl->addLayout(tf);
    for (const auto& [campo, legenda] : {std::pair{"id_veiculo", "Cód. interno veículo"},
                                         {"uf", "UF"},
                                         {"placa", "Placa"},
                                         {"tipocarroceria", "Tipo carroceria"},
                                         {"tiporodado", "Tipo de rodado"},
                                         {"capacidadekg", "Capaciade (Kg)"},
                                         {"tarakg", "Tara (Kg)"},
                                         {"capacidadem3", "Capacidade (M3)"},
                                         {"renavam", "Renava"}}) {
        auto* e = new QLineEdit(tracao);
        // The prefix keeps these object names apart from the "uf" and "id_veiculo" fields of the
        // page "Dados", which belong to the same panel and would otherwise share a name with them.
        e->setObjectName(QStringLiteral("veiculo_") + QString::fromLatin1(campo));
        e->setReadOnly(true);
        e->setStyleSheet(QStringLiteral("background-color: silver"));
        veiculo_[QString::fromLatin1(campo)] = e;
        tf->addRow(QString::fromUtf8(legenda), e);
    }
    auto* registro = BotaoDetalheMDFe(tracao, QStringLiteral("btnVeiculoDetalhe"), QStringLiteral("Veículos"),
                                      QStringLiteral("Gravar"));
    // The vehicle boxes are read again once the registry call returns, so that what was changed
    // there shows here. They are read-only and lie outside detalhe_, so the refresh does not make
    // the panel count as edited.
    connect(registro, &QPushButton::clicked, this, [this] {
        abrirEditor(QStringLiteral("TTabelasAdmin.EditarVeiculoFiscal"), {});
        abrirVeiculo();
    });
    tf->addRow(registro);
    tf->addRow(QStringLiteral("Cod. agendamento do porto"),
               edit(tracao, QStringLiteral("codagendamentoporto")));
    tf->addRow(QStringLiteral("RNTRC"), edit(tracao, QStringLiteral("rntrc")));
    tf->addRow(QStringLiteral("CIOT"), edit(tracao, QStringLiteral("ciot")));
    // The row's texts take no more than their columns hold: the server would cut the rest off
    // unsaid.
    for (const auto& [nome, tamanho] :
         {std::pair{"serie", 3}, {"nf", 25}, {"rntrc", 15}, {"ciot", 15}, {"codagendamentoporto", 20}})
        static_cast<QLineEdit*>(detalhe_.at(QString::fromLatin1(nome)))->setMaxLength(tamanho);
    // The cargo edits and the port code light up while typed in.
    for (const char* nome : {"codagendamentoporto", "valortotalcarga", "pesototalcarga"})
        campoRealcado_.insert(QString::fromLatin1(nome));
    tl->addWidget(montarGrade(tracao, GradeMDFe::Condutores, true));
    rodoviario->addTab(tracao, QStringLiteral("Veículo de Tração"));
    rodoviario->addTab(montarGrade(rodoviario, GradeMDFe::Reboque, true), QStringLiteral("Reboque"));
    rodoviario->addTab(montarGrade(rodoviario, GradeMDFe::ValePedagio, true), QStringLiteral("Vale Pedágio"));
    paginas_->addTab(rodoviario, QStringLiteral("Rodoviário"));

    // "Informações de documentos": one include and one delete for the grid last focused.
    auto* documentos = new QWidget(paginas_);
    auto* docl = new QVBoxLayout(documentos);
    auto* docGrades = new QGridLayout;
    int i = 0;
    for (GradeMDFe g : GradesDocumentosMDFe) {
        docGrades->addWidget(montarGrade(documentos, g, false), i / 3, i % 3);
        ++i;
    }
    docl->addLayout(docGrades);
    auto* docBotoes = new QHBoxLayout;
    auto* docIncluir = BotaoDetalheMDFe(documentos, QStringLiteral("btnIncluirDocumento"),
                                        QStringLiteral("Incluir"), QStringLiteral("Gravar"));
    auto* docExcluir = BotaoDetalheMDFe(documentos, QStringLiteral("btnExcluirDocumento"),
                                        QStringLiteral("Excluir"), QStringLiteral("Excluir local"));
    docBotoes->addWidget(docIncluir);
    docBotoes->addWidget(docExcluir);
    docBotoes->addStretch();
    docl->addLayout(docBotoes);
    // Clicking the button takes the focus from the grid, but focoDocumentos_ changes only when one
    // of the six grids receives it, so the number still names the grid last used. It runs from 1
    // to 6, hence the subtraction: 3 picks index 2, the transport units.
    connect(docIncluir, &QPushButton::clicked, this,
            [this] { tratar([this] { incluirDetalhe(GradesDocumentosMDFe[focoDocumentos_ - 1]); }); });
    connect(docExcluir, &QPushButton::clicked, this,
            [this] { tratar([this] { excluirDetalhe(GradesDocumentosMDFe[focoDocumentos_ - 1]); }); });
    const int paginaDocumentos = paginas_->addTab(documentos, QStringLiteral("Informações de documentos"));

    // "Totalizadores".
    auto* totais = new QWidget(paginas_);
    auto* tol = new QHBoxLayout(totais);
    auto* tof = new QFormLayout;
    tol->addLayout(tof);
    for (const auto& [nome, legenda] :
         {std::pair{"qtdecte", "Quantidade total de CT-e relacionados no Manifesto"},
          {"qtdenfe", "Quantidade total de NF-e relacionadas no Manifesto"}}) {
        // The two counters stay out of detalhe_, as they are counted and not stored in the row;
        // mostrarTotais finds them by their object names.
        auto* e = new QLineEdit(QStringLiteral("0"), totais);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        tof->addRow(QString::fromUtf8(legenda), e);
    }
    tof->addRow(QStringLiteral("Valor total da mercadoria/carga transportada"),
                edit(totais, QStringLiteral("valortotalcarga")));
    // The manifest weighs its cargo in kilograms or tonnes only (the schema's "01" and "02"): a
    // litre, cubic metre or unit chosen here would only be refused at the schema check.
    tof->addRow(
        QStringLiteral("Cód. da unidade de medida do peso bruto da carga / mercadoria tranportada"),
        combo(totais, QStringLiteral("undmedidapeso"), {QStringLiteral("KG"), QStringLiteral("TON")}));
    tof->addRow(QStringLiteral("Peso bruto total da carga / mercadoria tranportada"),
                edit(totais, QStringLiteral("pesototalcarga")));
    // Enter in the cargo value goes on to the unit.
    for (const QString& nome : campoRealcado_)
        detalhe_[nome]->installEventFilter(this);
    tol->addWidget(montarGrade(totais, GradeMDFe::LacresCabecalho, true));
    // The button is looked up by the grid's name followed by "Incluir" and used without a null
    // check, so the name in the grid's description and the text here have to change together. The
    // same goes for "Excluir" below.
    totais->findChild<QPushButton*>(QStringLiteral("DbgLacresCabecalhoIncluir"))
        ->setText(QStringLiteral("Incluir Lacres"));
    totais->findChild<QPushButton*>(QStringLiteral("DbgLacresCabecalhoExcluir"))
        ->setText(QStringLiteral("Excluir Lacres"));
    tol->addWidget(montarGrade(totais, GradeMDFe::Autorizados, true));
    const int paginaTotais = paginas_->addTab(totais, QStringLiteral("Totalizadores"));

    // "Informaçõe Adicionais".
    auto* adicionais = new QWidget(paginas_);
    auto* af = new QFormLayout(adicionais);
    for (const auto& [nome, legenda] :
         {std::pair{"observacaofisco", "Informações adicionais de interesse do fisco"},
          {"observacao", "Informações complementares do contribuinte"}}) {
        auto* t = new QPlainTextEdit(adicionais);
        t->setObjectName(QString::fromLatin1(nome));
        detalhe_[QString::fromLatin1(nome)] = t;
        af->addRow(QString::fromUtf8(legenda), t);
    }
    paginas_->addTab(adicionais, QStringLiteral("Informaçõe Adicionais"));

    // Both page indexes are captured by value, so a tab inserted before these pages later on would
    // make them point at the wrong page. Entering the documents page focuses its first grid, which
    // also brings the focus number back to 1. The totals and their two grids are loaded only on
    // entering their page.
    connect(paginas_, &QTabWidget::currentChanged, this, [this, paginaDocumentos, paginaTotais](int pagina) {
        if (pagina == paginaDocumentos)
            grades_[GradeMDFe::Descarregamento]->setFocus();
        else if (pagina == paginaTotais)
            mostrarTotais();
    });
}

// One filter serves the register, the detail's fields and grids and the filter panel, telling them
// apart by the object's address. Returning true consumes the event; returning false lets the
// widget handle it as usual, which focus events always need.
bool TFrmMDFe::eventFilter(QObject* objeto, QEvent* evento)
{
    // Losing the focus sets an empty style sheet, which returns the edit to its normal look. A
    // style sheet given to one of these edits elsewhere would therefore be lost at the first
    // change of focus.
    if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        const auto realcado = std::find_if(detalhe_.begin(), detalhe_.end(), [&](const auto& c) {
            return c.second == objeto && campoRealcado_.contains(c.first);
        });
        // The filter's number, key and period light up while typed in, as the cargo edits do.
        const bool filtro = objeto == filtroNumero_ || objeto == filtroChave_ || objeto == filtroInicio_ ||
                            objeto == filtroFim_;
        if (realcado != detalhe_.end() || filtro)
            static_cast<QWidget*>(objeto)->setStyleSheet(
                evento->type() == QEvent::FocusIn ? QStringLiteral("background-color: #ffff80") : QString());
    }
    if (evento->type() == QEvent::FocusIn) {
        // Any other widget that receives the focus leaves the number as it was; the shared buttons
        // depend on that.
        for (int i = 0; i < 6; ++i) {
            const auto g = grades_.find(GradesDocumentosMDFe[i]);
            if (g != grades_.end() && objeto == g->second)
                focoDocumentos_ = i + 1;
        }
        return false;
    }
    const auto campo = [&](const char* nome) {
        const auto c = detalhe_.find(QString::fromLatin1(nome));
        return c != detalhe_.end() && objeto == c->second;
    };
    if (evento->type() == QEvent::MouseButtonDblClick && campo("emissao")) {
        const QString agora = DataHoraServidor(ConexaoRede());
        // The first 16 characters fill the mask. The whole text is remembered beside them, so that
        // a save with the field left at 14:07 still stores 14:07:32.
        static_cast<QLineEdit*>(objeto)->setText(agora.left(16));
        datasMostradas_[QStringLiteral("emissao")] = {agora.left(16), agora};
        return true;
    }
    if (evento->type() != QEvent::KeyPress)
        return false;
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    if (objeto == grade_) {
        // Columns 1 and 2 hold company and vehicle. A printable character there is consumed with a
        // message; all other keys go on to teclaRegistro, which decides whether they are used.
        const int coluna = grade_->currentColumn();
        if ((coluna == 1 || coluna == 2) && !tecla->text().isEmpty() && tecla->text().at(0).isPrint()) {
            MostrarMensagem(NomeUsuario + QStringLiteral(", este campo só pode ser alterado por F3 !!!"),
                            QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
            return true;
        }
        return teclaRegistro(tecla->key());
    }
    if (campo("valortotalcarga") && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
        detalhe_[QStringLiteral("undmedidapeso")]->setFocus();
        return true;
    }
    if (!campo("empresa") && !campo("id_veiculo"))
        return false;
    if (tecla->key() == Qt::Key_F3) {
        pesquisarF3(static_cast<QWidget*>(objeto));
        return true;
    }
    if (!tecla->text().isEmpty() && tecla->text().at(0).isPrint()) {
        MostrarMensagem(NomeUsuario + QStringLiteral(", este campo só pode ser alterado por F3 !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
        return true;
    }
    return false;
}

// Returns true when the key was used and must not reach the grid. The lookup is tested before the
// walk, so Enter on an empty vehicle opens the search and does not move on.
bool TFrmMDFe::teclaRegistro(int tecla)
{
    // The register's company and vehicle are picked with F3 in the row itself; Enter walks the
    // columns and asks for a missing vehicle. Past the last column it starts the row over: a row
    // in the register is a stored one (a new row is typed in the detail, which opens by itself).
    const int linha = grade_->currentRow(), coluna = grade_->currentColumn();
    if (linha < 0)
        return false;
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    // The cell is read only after the column is known to be 2, so the test does not depend on what
    // the other columns hold.
    const bool semVeiculo = coluna == 2 && grade_->item(linha, 2)->text().trimmed().isEmpty();
    if ((tecla == Qt::Key_F3 && (coluna == 1 || coluna == 2)) || (enter && semVeiculo)) {
        tratar([this, linha, coluna] { pesquisarRegistro(linha, coluna); });
        return true;
    }
    if (!enter)
        return false;
    // Column 0 holds the recno and is skipped when starting over: in a grid of ten columns, Enter
    // goes from 4 to 5 and from 9 to 1.
    grade_->setCurrentCell(linha, coluna + 1 < grade_->columnCount() ? coluna + 1 : 1);
    return true;
}

// Runs the F3 search for one register cell and stores the choice at once. The row is followed by
// its recno, since reloading the register may put it at another position.
void TFrmMDFe::pesquisarRegistro(int linha, int coluna)
{
    // Copied before the search, because AbrirRegistro loads the grid again and the cells read here
    // cannot be counted on afterwards.
    const QString recno = grade_->item(linha, 0)->text();
    const QString nome = coluna == 1 ? QStringLiteral("empresa") : QStringLiteral("id_veiculo");
    // The lookup answers into a box of its own; what it chose is stored at once, as a typed cell
    // is, with the row's checks.
    QLineEdit escolha(grade_->item(linha, coluna)->text());
    pesquisarF3(&escolha, coluna == 1);
    // A search left without a choice, or with the same one, stores nothing and spares the reload.
    if (escolha.text() != grade_->item(linha, coluna)->text()) {
        // An empty text means the value was stored. The register is loaded again in both cases, so
        // after a refusal the cell shows what the database holds; the message comes after that.
        const QString erro = emissao_->GravarCampoRegistro(recno, nome, escolha.text());
        AbrirRegistro(sql_);
        if (!erro.isEmpty())
            MostrarMensagem(erro, QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
    }
    // The key is taken: the same row goes on at the next column, the grid keeping the focus.
    for (int i = 0; i < grade_->rowCount(); ++i)
        if (grade_->item(i, 0)->text() == recno)
            grade_->setCurrentCell(i, coluna + 1);
    grade_->setFocus();
}

// For fields of the detail panel, where the field itself tells which search is meant. The register
// calls the other overload directly, as its temporary box is in no map.
void TFrmMDFe::pesquisarF3(QWidget* campo)
{
    pesquisarF3(campo, campo == detalhe_[QStringLiteral("empresa")]);
}

void TFrmMDFe::pesquisarF3(QWidget* campo, bool empresa)
{
    // Errors of the lookup leave the field as it was.
    try {
        // The company search offers the companies visible to the user and returns the description.
        // The vehicle search is limited to traction vehicles, so a trailer cannot be picked, and
        // returns id_veiculo.
        if (empresa)
            AbrirAjudaF3(TabelaEmpresasVisiveis(), QStringLiteral("tmp"), QStringLiteral("Descricao"), {}, {},
                         QStringLiteral("Empresas do Grupo"), 250, 0, 0, 300, {}, QStringLiteral("Descricao"),
                         {}, campo, {}, true, {}, {});
        else
            AbrirAjudaF3(QStringLiteral("veiculofiscal"), QStringLiteral("rede"),
                         QStringLiteral("proprietario"), QStringLiteral("placa"), {},
                         QStringLiteral("Veículo de Tração"), 200, 100, 0, 350, {},
                         QStringLiteral("id_veiculo"), QStringLiteral("where tipoveiculo='Veículo Tração'"),
                         campo, QStringLiteral("id_veiculo"), true, {}, {});
    } catch (const std::exception&) {
    }
    // Reached after a failed search as well, so the keyboard stays on the field F3 was pressed in.
    campo->setFocus();
}

// Loads a stored row, or prepares a new one when `recno` is empty. Nothing typed before is stored
// here, so a caller that wants to keep it has to save first. A recno that is no longer in the
// table leaves the panel closed.
void TFrmMDFe::Detalhar(const QString& recno)
{
    fecharDetalhe();
    // The remembered pairs belong to the row shown before. If they stayed, an equal text in the
    // new row would be stored with the other row's seconds or decimal places.
    datasMostradas_.clear();
    LinhaMDFe l;
    if (!recno.isEmpty()) {
        const auto linhas = LinhasSql(*ConexaoRede(), QStringLiteral("select * from danfemdfe where recno=") +
                                                          ColocarAspas(recno));
        if (linhas.empty())
            return;
        l = linhas.front();
        // The masked edits show the server's date-times as "dd/mm/yyyy hh:mm".
        for (const QString& c : {QStringLiteral("emissao"), QStringLiteral("inicioviagem")}) {
            // Cutting at 19 characters drops fractions of a second, and the space becomes the "T"
            // that the ISO format expects. An empty or unreadable date gives an empty field and no
            // remembered pair.
            const QDateTime t = QDateTime::fromString(
                l.value(c).left(19).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
            l.insert(c, t.isValid() ? t.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString());
            if (t.isValid())
                datasMostradas_[c] = {l.value(c), t.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))};
        }
        // The server writes numbers with a point; the edits are typed and read back with a comma
        // (a point there separates thousands), so the stored value is shown in that form.
        const auto numero = [&](const QString& c, const std::function<QString(double)>& texto) {
            const QString v = l.value(c).trimmed();
            bool ok = false;
            const double d = v.toDouble(&ok);
            l.insert(c, ok ? texto(d) : QString());
        };
        // The value is shown at two places; left as shown, it is stored back with every place it had
        // (a stored 1,0050 shown "1,01" stays 1,0050).
        const QString guardado = l.value(QStringLiteral("valortotalcarga")).trimmed();
        l.insert(QStringLiteral("valortotalcarga"), ValorMostradoMDFe(guardado));
        if (const std::optional<dfe::Decimal> exato = dfe::Decimal::ler(guardado.toStdString()))
            datasMostradas_[QStringLiteral("valortotalcarga")] = {
                l.value(QStringLiteral("valortotalcarga")),
                QString::fromStdString(exato->formatar(4)).replace(QLatin1Char('.'), QLatin1Char(','))};
        numero(QStringLiteral("pesototalcarga"), [](double v) { return TextoGeral(v); });
    } else {
        // A new row: the workstation's company and the road mode.
        l.insert(QStringLiteral("empresa"), EmpresaPadrao);
        l.insert(QStringLiteral("modalidade"), QStringLiteral("Rodoviário"));
    }
    // The panel carries the recno of the row it stands for, and an empty one marks a new row. The
    // number is kept as loaded so that gravarDetalhe can tell whether the user typed another.
    pnDetalhe_->setProperty("recno", recno);
    pnDetalhe_->setProperty("nf", l.value(QStringLiteral("nf")));
    // Every top grid is opened with this id. It is empty for a new row, and then incluirDetalhe
    // does nothing: transport rows need a stored manifest to belong to.
    idMdfe_ = l.value(QStringLiteral("id_mdfe"));
    // Runs over all fields, including those the row has no value for, which become empty;
    // otherwise a new row would keep texts of the one shown before.
    for (auto& [nome, campo] : detalhe_)
        DefinirCampoDetalhe(campo, l.value(nome));
    // Has to follow the filling, as it reads the widgets and not the row. A text that a mask or a
    // length limit altered on the way in then counts as unchanged.
    lembrarDetalhe();
    focoDocumentos_ = 1;
    // Only grids keyed by the manifest itself are listed. References, units and their seals are
    // opened by abrirGrade as it goes down from the unloading places, and the two grids of the
    // totals page wait until that page is entered.
    for (GradeMDFe g : {GradeMDFe::Carregamento, GradeMDFe::Condutores, GradeMDFe::Reboque,
                        GradeMDFe::ValePedagio, GradeMDFe::Descarregamento, GradeMDFe::UfPercurso})
        abrirGrade(g, idMdfe_);
    // Reads the vehicle from its field, so it must come after the fields were filled.
    abrirVeiculo();
    mostrarEmitente();
    // Going back to this page also means that entering the totals page later is a change of page,
    // which makes it count for the new manifest.
    paginas_->setCurrentWidget(paginaDados_);
    pgRodoviario_->setCurrentIndex(0);
    pnDetalhe_->show();
    // A new row starts with the choice of its vehicle, after the panel is shown so that the field
    // can take the focus.
    if (recno.isEmpty())
        pesquisarF3(detalhe_[QStringLiteral("id_veiculo")]);
}

// Hides the panel and empties its grids without storing anything; saving what was typed is up to
// the caller. The UF route grid keeps its rows until the next row is opened.
void TFrmMDFe::fecharDetalhe()
{
    for (auto& [g, grade] : grades_)
        if (g != GradeMDFe::UfPercurso) {
            // The rows go before the grid is emptied: should that change the current cell,
            // linhaAtual finds nothing, and the grids below are not opened with a key from the old
            // row.
            linhas_[g].clear();
            grade->setRowCount(0);
        }
    pnDetalhe_->hide();
}

// Fills one grid by its key and then, calling itself, the grids that hang on it. Line i of the
// grid is entry i of linhas_, and linhaAtual depends on that: sorting the grid alone would make
// deletes and child grids act on the wrong row.
void TFrmMDFe::abrirGrade(GradeMDFe g, const QString& chave)
{
    auto& linhas = linhas_[g];
    linhas = LinhasGradeMDFe(*ConexaoRede(), g, chave);
    QTableWidget* grade = grades_[g];
    const DescricaoGradeMDFe& d = DescricaoGrade(g);
    {
        // Filling the grid changes its current cell, and each change would open the child grids
        // with rows only half in place. They are opened once, by the loop at the end.
        const QSignalBlocker quieto(grade);
        grade->setRowCount(int(linhas.size()));
        for (int i = 0; i < int(linhas.size()); ++i)
            for (int c = 0; c < int(d.colunas.size()); ++c)
                grade->setItem(i, c,
                               new QTableWidgetItem(
                                   linhas[size_t(i)].value(QString::fromLatin1(d.colunas[size_t(c)].campo))));
        // The first row becomes the current one after every load, whichever was current before. An
        // empty grid gets -1, so linhaAtual returns an empty row and the child grids are opened
        // with an empty key, not with the one of the row shown before.
        grade->setCurrentCell(linhas.empty() ? -1 : 0, 0);
    }
    // The grids hanging on this one follow its current row.
    for (const auto& ligacao : LigacoesGradeMDFe())
        if (ligacao.pai == g)
            abrirGrade(ligacao.filha, linhaAtual(g).value(QString::fromLatin1(ligacao.campo)));
}

// Returns the whole row as it was read, so fields without a column, such as keys, can be taken
// from it too. With no current row the result is empty, and every value asked of it is an empty
// text.
LinhaMDFe TFrmMDFe::linhaAtual(GradeMDFe g) const
{
    const auto it = linhas_.find(g);
    const int l = grades_.at(g)->currentRow();
    if (it == linhas_.end() || l < 0 || l >= int(it->second.size()))
        return {};
    return it->second[size_t(l)];
}

// Opens the editor of the grid's table with the key the new row will hang on: the manifest's id
// for a top grid, the current row of the parent grid for the others. A cargo unit, for example,
// cannot be included before a transport unit is selected.
void TFrmMDFe::incluirDetalhe(GradeMDFe g)
{
    if (idMdfe_.isEmpty())
        return;
    const DescricaoGradeMDFe& d = DescricaoGrade(g);
    QString chave = idMdfe_;
    if (const LigacaoGradeMDFe* pai = PaiGradeMDFe(g)) {
        chave = linhaAtual(pai->pai).value(QString::fromLatin1(pai->campo));
        if (chave.isEmpty()) {
            // The message of the grid above it, when it has one; else nothing happens.
            if (*d.recusa)
                MostrarMensagem(NomeUsuario + QString::fromUtf8(d.recusa), QStringLiteral("Atenção"),
                                QStringLiteral("ERRO"), {.cor = Vermelho});
            return;
        }
    }
    abrirEditor(QString::fromLatin1(d.editor), ChavesEditorMDFe(d, chave));
    const LigacaoGradeMDFe* pai = PaiGradeMDFe(g);
    // Loads the grid again with the key used for the editor. The first row becomes current, which
    // is not necessarily the one just included, and the grids below follow it.
    abrirGrade(g, pai ? chave : idMdfe_);
}

// Deletes the current row after a question. The row is copied before the question is shown, so the
// one deleted is the one that was current when the button was pressed.
void TFrmMDFe::excluirDetalhe(GradeMDFe g)
{
    const DescricaoGradeMDFe& d = DescricaoGrade(g);
    const LinhaMDFe linha = linhaAtual(g);
    // The trailer's delete asks even on an empty list.
    if (linha.isEmpty() && g != GradeMDFe::Reboque)
        return;
    // Only the answer "SIM" goes on; any other result leaves the row in place.
    if (MostrarMensagem(QString::fromUtf8(d.pergunta), QStringLiteral("Responda"), QStringLiteral("?"),
                        {.cor = Amarelo}) != QLatin1String("SIM"))
        return;
    ExcluirLinhaGradeMDFe(*ConexaoRede(), g, linha.value(QString::fromLatin1(d.recno)));
    const LigacaoGradeMDFe* pai = PaiGradeMDFe(g);
    // The parent grid was not touched, so its current row still gives the key under which the
    // remaining rows are read.
    abrirGrade(g, pai ? linhaAtual(pai->pai).value(QString::fromLatin1(pai->campo)) : idMdfe_);
}

// Takes the vehicle from the field and not from the stored row, so a choice not saved yet is shown
// as well. Columns missing from the answer clear their boxes.
void TFrmMDFe::abrirVeiculo()
{
    const LinhaMDFe v =
        VeiculoTracaoMDFe(*ConexaoRede(), TextoCampoDetalhe(detalhe_[QStringLiteral("id_veiculo")]));
    for (auto& [campo, e] : veiculo_)
        e->setText(v.value(campo));
}

// Shows the company loaded in emissao_, whatever the manifest's own company field says. The names
// must match those created in montarDetalhe: an unknown one would add a null entry to the map and
// then be used as a pointer.
void TFrmMDFe::mostrarEmitente()
{
    const EmitenteMDFe& e = emissao_->Emitente;
    for (const auto& [nome, valor] : {std::pair{"EdtEmitCnpj", &e.Cnpj},
                                      {"EdtEmitIE", &e.IE},
                                      {"edtEmitIM", &e.IM},
                                      {"EdtEmitRazaoSocial", &e.RazaoSocial},
                                      {"EdtEmitFantasia", &e.Fantasia},
                                      {"EdtEmitTelefone", &e.Telefone},
                                      {"EdtEmitCep", &e.Cep},
                                      {"EdtEmitEndereco", &e.Endereco},
                                      {"EdtEmitNumero", &e.Numero},
                                      {"EdtEmitComplemento", &e.Complemento},
                                      {"EdtEmitBairro", &e.Bairro},
                                      {"EdtEmitCodigoCidade", &e.CodigoCidade},
                                      {"EdtEmitCidade", &e.Cidade},
                                      {"EdtEmitUf", &e.Uf},
                                      {"EdtEmitPais", &e.Pais},
                                      {"EdtEmitEmail", &e.Email}})
        emitente_[QString::fromLatin1(nome)]->setText(*valor);
}

void TFrmMDFe::mostrarTotais()
{
    auto* cte = pnDetalhe_->findChild<QLineEdit*>(QStringLiteral("qtdecte"));
    auto* nfe = pnDetalhe_->findChild<QLineEdit*>(QStringLiteral("qtdenfe"));
    // Set before any query, so that a failure does not leave the counts of the manifest shown
    // before.
    cte->setText(QStringLiteral("0"));
    nfe->setText(QStringLiteral("0"));
    // The totals are a help while typing: a failure leaves them at zero.
    try {
        // Both grids are opened even without an id, to take away rows of another manifest; only
        // the counting needs a stored one.
        abrirGrade(GradeMDFe::Autorizados, idMdfe_);
        abrirGrade(GradeMDFe::LacresCabecalho, idMdfe_);
        if (idMdfe_.isEmpty())
            return;
        const DocumentosMDFe d = ContarDocumentosMDFe(*ConexaoRede(), idMdfe_);
        cte->setText(QString::number(d.cte));
        nfe->setText(QString::number(d.nfe));
    } catch (const std::exception&) {
    }
}

// Collects the fields, lets GravarManifesto check and store them, and brings panel and register up
// to date. It also stores a panel nobody changed; salvarDetalhe makes that test beforehand.
QString TFrmMDFe::gravarDetalhe()
{
    ManifestoTela m;
    m.recno = pnDetalhe_->property("recno").toString();
    // A name that was never created reads as empty text without any error, so a misspelt name here
    // would store an empty value; it has to match the key in detalhe_ exactly.
    auto v = [&](const char* n) { return TextoCampoDetalhe(detalhe_[QString::fromLatin1(n)]); };
    m.empresa = v("empresa");
    m.idVeiculo = v("id_veiculo");
    // An untouched mask reads as its separators alone; a date-time left as shown keeps its
    // seconds, which the mask cannot show.
    const auto data = [&](const char* n) {
        // With 14:07:32 stored and 14:07 shown, an untouched field gives back the text with 32
        // seconds, while one changed to 14:08 is stored as typed. A mask with no digits in it
        // becomes a null text.
        const QString texto = v(n);
        const auto mostrada = datasMostradas_.find(QString::fromLatin1(n));
        if (mostrada != datasMostradas_.end() && texto == mostrada->second.first)
            return mostrada->second.second;
        return SomenteNumeros(texto).isEmpty() ? QString() : texto;
    };
    m.emissao = data("emissao");
    m.inicioViagem = data("inicioviagem");
    m.serie = v("serie");
    // The number is stored only when typed here: one the issuing or the register gave meanwhile
    // is not written over by the number the panel showed.
    if (v("nf") != pnDetalhe_->property("nf").toString())
        m.nf = v("nf");
    m.uf = v("uf");
    m.ufDescarregamento = v("ufdescarregamento");
    m.emitente = v("emitprestaservicotransp");
    m.modalidade = v("modalidade");
    m.valorTotalCarga = v("valortotalcarga");
    const auto valorMostrado = datasMostradas_.find(QStringLiteral("valortotalcarga"));
    // The comparison is by text, so typing the shown amount again counts as leaving it alone: for
    // a stored 1.0050, "1,01" gives "1,0050" back, while "1,02" is stored as it stands.
    const bool valorComoMostrado =
        valorMostrado != datasMostradas_.end() && m.valorTotalCarga == valorMostrado->second.first;
    if (valorComoMostrado)
        m.valorTotalCarga = valorMostrado->second.second;
    m.pesoTotalCarga = v("pesototalcarga");
    m.undMedidaPeso = v("undmedidapeso");
    m.codAgendamentoPorto = v("codagendamentoporto");
    m.rntrc = v("rntrc");
    m.ciot = v("ciot");
    m.observacao = v("observacao");
    m.observacaoFisco = v("observacaofisco");
    // An empty text means stored, and m.recno then names the row, for a new one too. On a refusal
    // nothing in the panel is altered, so it still counts as edited and can be corrected and saved
    // again.
    const QString erro = emissao_->GravarManifesto(m);
    if (!erro.isEmpty()) {
        MostrarMensagem(erro, QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Amarelo});
        return {};
    }
    // From now on the panel stands for the stored row, a new one included; a value typed over is
    // stored as typed.
    if (!valorComoMostrado)
        datasMostradas_.erase(QStringLiteral("valortotalcarga"));
    pnDetalhe_->setProperty("recno", m.recno);
    // What was just stored becomes the new basis for comparison; without this the panel would go
    // on counting as edited after every save.
    lembrarDetalhe();
    // Only a number that was stored replaces the remembered one. Otherwise the panel keeps
    // comparing with the number it loaded, and an untouched field stays out of the next save too.
    if (m.nf)
        pnDetalhe_->setProperty("nf", v("nf"));
    // The reload may move the row, so it is found again by its recno and selected. If the list no
    // longer holds it, this loop selects nothing, but the save still counts.
    AbrirRegistro(sql_);
    for (int i = 0; i < grade_->rowCount(); ++i)
        if (grade_->item(i, 0)->text() == m.recno)
            grade_->selectRow(i);
    return m.recno;
}

// Takes a copy of every field in detalhe_, so a field added there is watched without changes here.
// The clear drops the texts of the row shown before.
void TFrmMDFe::lembrarDetalhe()
{
    mostrados_.clear();
    for (const auto& [nome, campo] : detalhe_)
        mostrados_[nome] = TextoCampoDetalhe(campo);
}

// A new row counts as edited even before anything is typed, because it is not stored yet. The
// grids are not compared, only the row's own fields. isVisible is also false while the screen
// around the panel is hidden.
bool TFrmMDFe::DetalheEmEdicao() const
{
    if (!pnDetalhe_->isVisible())
        return false;
    if (pnDetalhe_->property("recno").toString().isEmpty())
        return true;
    for (const auto& [nome, campo] : detalhe_)
        if (TextoCampoDetalhe(campo) != mostrados_.value(nome))
            return true;
    return false;
}

void TFrmMDFe::salvarDetalhe()
{
    // A panel left as it was shown has nothing to store (and nothing to tell).
    if (!DetalheEmEdicao())
        return;
    // Asked before saving, because gravarDetalhe gives the panel the recno of the stored row and a
    // new one could no longer be told from an old one.
    const bool nova = pnDetalhe_->property("recno").toString().isEmpty();
    const QString recno = gravarDetalhe();
    if (recno.isEmpty())
        return;
    // The manifest's id is still empty at this point. Loading the row again reads it from the
    // table, and from then on the include buttons of the grids work. No message is shown in this
    // case.
    if (nova) {
        // A new row goes on to its transport rows.
        Detalhar(recno);
        return;
    }
    MostrarMensagem(NomeUsuario + QStringLiteral(", alterações foram salvas!"), QStringLiteral("Atenção"),
                    QStringLiteral("OK"), {.cor = Verde, .tempo = 5});
}
