/*
 * Offers the print kinds of a production order in a dialog and turns the chosen one into a report,
 * a grid print or a configured template. The label of the selected kind drives everything: it
 * decides which destinations are listed, and SigaImprimirClick compares it to pick the method that
 * reads the order, builds the report and hands it on. For runs over several destinations the check
 * marks serve as the queue: each step clears one mark, prints, and the next step starts when the
 * preview is destroyed, or at once if none opened. The steps share continuacao_, which tells
 * whether a run is active, and modoImpressao_, "P" for the printer or "V" for the screen.
 */
#include "production/ui/impressao_producao.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/usuario_logado.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "printing/db_fast_report.h"
#include "printing/ui/email_enviar_regras.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime_novo.h"
#include "printing/ui/report_dispatch.h"
#include "printing/utilitarios_arquivo.h"
#include "production/grade_producao.h"
#include "production/layouts_a4_producao.h"
#include "production/layouts_foto_producao.h"
#include "production/rps_producao.h"
#include "production/ui/listagem_producao_relatorio.h"
#include "production/ui/modelos_producao.h"
#include "widgets/form_routines.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QVBoxLayout>

namespace {

// The kinds that print for a destination: choosing one offers the destinations and the person.
const QStringList TiposComDestino = {"OP com Foto do Produto",
                                     "OP com Foto Especial",
                                     "Orçamento com Foto",
                                     "OP com Lucratividade",
                                     "Orçamento",
                                     "Ordem Produção Grade",
                                     "Orçamento Grade",
                                     "Ordem Produção Grade com Foto",
                                     "Orçamento Grade com Foto",
                                     "Ordem de Produção"};

// Gives the titles of the active production templates in recno order; a null title becomes an
// empty string. The constructor appends them after the built-in kinds, and configurado() later
// finds the template again by this same title.
QStringList LayoutsConfiguradosProducao()
{
    QStringList titulos;
    const ResultSet r = QvDbGlobal().Rede.query(
        "select tituloformulario from impressaotipo where modulo='producao' and ativo='S' order by recno");
    for (const auto& l : r.rows)
        titulos << l.at(0).value_or(QString());
    return titulos;
}

// The items of a configured template in the order of the screen's item grid: item numbers
// compared as numbers (9 before 10), any other column as it is. Only a plain column name sorts;
// anything else falls back to the item numbers.
QString OrdemItensConfigurado(const QString& campo)
{
    // The column name is joined into the SQL without quotes, so only one bare identifier may pass:
    // "Descricao" matches, while "Qtde desc" or "estoque.peso" does not and falls back to the item
    // number.
    static const QRegularExpression simples("^[A-Za-z_][A-Za-z0-9_]*$");
    // Adding 0 makes the database compare a textual item number as a number; the second sort key
    // settles ties such as "1" and "01", which are equal as numbers.
    if (campo.isEmpty() || campo.compare("Item", Qt::CaseInsensitive) == 0 ||
        !simples.match(campo).hasMatch())
        return " order by produtos.Item+0, produtos.Item";
    // The prefix is the alias that configurado() gives the item table, so it holds for both the
    // active and the archive table and keeps the column apart from a namesake in the joined
    // estoque.
    return " order by produtos." + campo;
}

// Returns the first column of the first row. No row, a null and an empty value all come back as an
// empty string, so callers can't tell them apart and treat them alike.
QString PrimeiroValorProducao(const QString& sql)
{
    const ResultSet r = QvDbGlobal().Rede.query(sql);
    return r.rows.empty() ? QString() : r.rows.front().at(0).value_or(QString());
}

} // namespace

// These labels are also keys: TiposComDestino, CbTipoListagemClick and SigaImprimirClick compare
// the same text. A label changed only here would lose its destinations and drop through to the
// configured templates.
QStringList TImpressaoProducao::TiposDoModo(const QString& modo, bool empresaBaixa)
{
    if (modo == "Orçamento")
        return {"Orçamento",
                "Listagem",
                "Listagem de Produtos",
                "Orçamento com Foto",
                "Orçamento Grade",
                "Listagem Orçamento Grade",
                "Orçamento Grade com Foto"};
    if (modo == "Cancelada")
        return {"Ordem de Produção", "OP com Foto do Produto", "OP com Foto Especial",
                "Listagem",          "Listagem com Valor",     "Listagem de Produtos"};
    // Any mode other than the two tested above gets the production list. The lower-company kind is
    // inserted second, and only when the screen shows that column.
    QStringList tipos = {"Ordem de Produção"};
    if (empresaBaixa)
        tipos << "OP por Empresa Baixa";
    tipos << "OP com Lucratividade"
          << "OP com Foto do Produto"
          << "OP com Foto Especial"
          << "Orçamento"
          << "RPS - Nota de Serviço"
          << "Listagem"
          << "Listagem com Valor"
          << "Listagem de Produtos"
          << "Listagem com Nota Fiscal"
          << "Listagem Produção Grade"
          << "Ordem Produção Grade"
          << "Ordem Produção Grade com Foto";
    return tipos;
}

// Builds the widgets first, then loads the destinations and kinds, and last fills the panel for
// the first kind. That order matters because CbTipoListagemClick uses the lists, Att and
// destinos_.
TImpressaoProducao::TImpressaoProducao(QWidget* formulario, ContextoImpressaoProducao contexto)
    : QDialog(formulario), formulario_(formulario), contexto_(std::move(contexto))
{
    setObjectName("PnImprimir");
    setWindowTitle("Preview");
    // The dialog deletes itself when closed, so a pointer to it must not be used after that.
    // Connections made with it as context object end with it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* coluna = new QVBoxLayout(this);
    auto* titulo = new QLabel("Preview", this);
    titulo->setObjectName("Panel14");
    titulo->setAlignment(Qt::AlignCenter);
    coluna->addWidget(titulo);
    // Created without a parent; the outer layout takes ownership when corpo is added to it below.
    auto* corpo = new QHBoxLayout;
    auto* tipos = new QVBoxLayout;
    tipos->addWidget(new QLabel("Tipo de Listagem", this));
    CbTipoListagem = new QListWidget(this);
    CbTipoListagem->setObjectName("CbTipoListagem");
    tipos->addWidget(CbTipoListagem);
    corpo->addLayout(tipos);
    PnDestino = new QWidget(this);
    PnDestino->setObjectName("PnDestino");
    auto* destinos = new QVBoxLayout(PnDestino);
    destinos->setContentsMargins(0, 0, 0, 0);
    destinos->addWidget(new QLabel("Destino", PnDestino));
    CbDestinoListagem = new QListWidget(PnDestino);
    CbDestinoListagem->setObjectName("CbDestinoListagem");
    destinos->addWidget(CbDestinoListagem);
    corpo->addWidget(PnDestino);
    coluna->addLayout(corpo);
    auto* linhaAtt = new QHBoxLayout;
    linhaAtt->addWidget(new QLabel("  Atenção de:", this));
    Att = new QLineEdit(this);
    Att->setObjectName("Att");
    linhaAtt->addWidget(Att);
    coluna->addLayout(linhaAtt);
    auto* botoes = new QHBoxLayout;
    SigaImprimir = new QPushButton("Imprimir", this);
    SigaImprimir->setObjectName("SigaImprimir");
    SigaImprimir->setToolTip("Imprimir na Impressora");
    SigaPreview = new QPushButton("Preview", this);
    SigaPreview->setObjectName("SigaPreview");
    SigaPreview->setToolTip("Impressão em Tela");
    SaidaImprimir = new QPushButton("Esc", this);
    SaidaImprimir->setObjectName("SaidaImprimir");
    SaidaImprimir->setToolTip("Saída ( Esc )");
    for (QPushButton* b : {SigaImprimir, SigaPreview, SaidaImprimir}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter typed in Att
        // would then press one of them and start a print.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    coluna->addLayout(botoes);

    RegistrarModelosProducao();
    // Read once for the life of the dialog. For kinds with destinations, row i of
    // CbDestinoListagem stands for destinos_[i], so neither may be reordered or filtered alone.
    destinos_ = LerDestinosImpressao(QvDbGlobal().Rede);
    CbTipoListagem->addItems(TiposDoModo(contexto_.modo, contexto_.empresaBaixaVisivel) +
                             LayoutsConfiguradosProducao());
    // The row is selected before the signal is connected, so this doesn't fill the destinations
    // yet; the explicit call at the end does it once.
    CbTipoListagem->setCurrentRow(0);
    connect(CbTipoListagem, &QListWidget::currentRowChanged, this, [this] { CbTipoListagemClick(); });
    connect(SigaImprimir, &QPushButton::clicked, this, [this] { SigaImprimirClick(true); });
    connect(SigaPreview, &QPushButton::clicked, this, [this] { SigaImprimirClick(false); });
    connect(SaidaImprimir, &QPushButton::clicked, this, &QWidget::close);
    Att->clear();
    CbTipoListagemClick();
}

void TImpressaoProducao::keyPressEvent(QKeyEvent* event)
{
    // Escape goes through close(), like the "Esc" button, so that closeEvent runs and the screen
    // gets its aoSair callback.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Tells the production screen first, while the dialog still exists; deletion follows from the
// close attribute.
void TImpressaoProducao::closeEvent(QCloseEvent* event)
{
    if (contexto_.aoSair)
        contexto_.aoSair();
    QDialog::closeEvent(event);
}

// Assembled afresh for each report, so the text in Att counts as it stands at that moment, even
// between two destinations of one run.
OpcoesFolhaProducao TImpressaoProducao::opcoes() const
{
    OpcoesFolhaProducao o = OpcoesFolhaProducao::DaConfiguracao(contexto_.empresa);
    // Either source can switch the column on, but neither can switch it off: a true setting stays
    // true when the context says false.
    o.areaMateriaPrima = o.areaMateriaPrima || contexto_.areaMateriaPrima;
    o.qtdeUnMostrada = contexto_.qtdeUnMostrada;
    o.esticarFoto = contexto_.esticarFoto;
    // Only filled titles replace the configured ones. With just index 2 filled, the third title
    // changes and the other eleven keep what DaConfiguracao gave.
    for (size_t i = 0; i < 12; ++i)
        if (!contexto_.titulosCaracteristicas[i].isEmpty())
            o.titulosCaracteristicas[i] = contexto_.titulosCaracteristicas[i];
    o.att = Att->text();
    o.versao = VersaoPrograma();
    return o;
}

// Rebuilds the destination list for the selected kind, which discards any marks made before. With
// no current item the kind is empty and the panel is hidden.
void TImpressaoProducao::CbTipoListagemClick()
{
    const QString tipo = CbTipoListagem->currentItem() ? CbTipoListagem->currentItem()->text() : QString();
    // Both branches below append to the same list, so rows of the previous kind have to go first.
    CbDestinoListagem->clear();
    if (TiposComDestino.contains(tipo)) {
        const QString cliente =
            PrimeiroValorProducao("select cliente from " + tabelas().producao +
                                  " where empresa=" + ColocarAspas(contexto_.empresa) +
                                  " and numero=" + ColocarAspas(contexto_.numero) + " limit 1");
        QString apelido = PrimeiroValorProducao(
            "select apelido from cliente where fantasia=" + ColocarAspas(cliente) + " limit 1");
        // The prospects are asked when the customer is not found and also when its row has no
        // nickname.
        if (apelido.isEmpty())
            apelido = PrimeiroValorProducao(
                "select apelido from clipot where fantasia=" + ColocarAspas(cliente) + " limit 1");
        Att->setText(apelido);
        // Appended in the order of destinos_, which is what lets a row number serve as its index.
        // An item built with the list as parent is added to it and owned by it.
        for (const DestinoImpressao& d : destinos_) {
            auto* item = new QListWidgetItem(d.tipo, CbDestinoListagem);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // A list item shows its check box only once it has a check state, so the unchecked
            // state must be set too. Here the user picks the destinations.
            item->setCheckState(Qt::Unchecked);
        }
        PnDestino->setVisible(true);
    } else if (tipo == "OP por Empresa Baixa") {
        const ResultSet r =
            QvDbGlobal().Rede.query("select distinct empresabaixa from " + tabelas().matprima +
                                    " where Empresa=" + ColocarAspas(contexto_.empresa) +
                                    " and Numero=" + ColocarAspas(contexto_.numero));
        // Here the rows are company names, not entries of destinos_. An empty name is skipped,
        // since the row's text is later passed to the report as the company.
        for (const auto& l : r.rows) {
            const QString empresa = l.at(0).value_or(QString());
            if (empresa.isEmpty())
                continue;
            auto* item = new QListWidgetItem(empresa, CbDestinoListagem);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Starts checked, so that one press runs through all the companies unless the user
            // unchecks some.
            item->setCheckState(Qt::Checked);
        }
        PnDestino->setVisible(true);
    } else {
        // The hidden panel also carries meaning: SigaImprimirClick demands a checked destination
        // only while the panel is not hidden.
        PnDestino->setVisible(false);
    }
    // orcamento() and grade() read the current row rather than the check marks, so a filled list
    // needs one from the start.
    if (CbDestinoListagem->count() > 0)
        CbDestinoListagem->setCurrentRow(0);
}

// Scans from the top and returns the first checked row, or -1 if there is none. Steps uncheck the
// row they take, so repeated calls walk down the list.
int TImpressaoProducao::destinoMarcado() const
{
    for (int i = 0; i < CbDestinoListagem->count(); ++i)
        if (CbDestinoListagem->item(i)->checkState() == Qt::Checked)
            return i;
    return -1;
}

// Shows the text right after the user's name, which is why the destination refusal begins with a
// comma, then moves the focus to the widget to be corrected.
QString TImpressaoProducao::recusa(const QString& texto, QWidget* foco)
{
    MostrarMensagem(NomeUsuario + texto, "Atenção", "OK", {.cor = Vermelho});
    if (foco)
        foco->setFocus();
    return texto;
}

// Common end of a print, also reached when a method gives up early, so the screen's callback can
// run even though nothing was printed.
void TImpressaoProducao::terminar()
{
    if (contexto_.aoTerminar)
        contexto_.aoTerminar();
    CbTipoListagem->setFocus();
}

// The print call's result is not used to find a preview; instead the preview windows open before
// and after it are compared. A window that is new is returned, and nullptr means none was opened.
// Older previews still on screen must not be mistaken for this one, or the run would wait for the
// wrong window.
QWidget* TImpressaoProducao::emitir(report::Report& relatorio)
{
    QSet<QWidget*> antes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TPreImprimeNovo*>(w))
            antes.insert(w);
    // isHidden() asks whether the panel was hidden explicitly, so the answer doesn't depend on the
    // dialog being on screen. The casts give both branches one common type.
    FocoRetornoRelatorio = !PnDestino->isHidden() ? static_cast<QWidget*>(CbDestinoListagem)
                                                  : static_cast<QWidget*>(CbTipoListagem);
    ImprimirRelatorioFortes(formulario_, relatorio, "N", modoImpressao_, 1, "N");
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TPreImprimeNovo*>(w) && !antes.contains(w))
            return w;
    return nullptr;
}

void TImpressaoProducao::SigaImprimirClick(bool imprimir)
{
    const QString tipo = CbTipoListagem->currentItem() ? CbTipoListagem->currentItem()->text() : QString();
    // Set again at each press, because listings and the later steps of a run change it to "V".
    modoImpressao_ = imprimir ? "P" : "V";
    // The hourglass while the kind prepares and prints, whatever way the dispatch ends.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors are stacked, so each set needs one restore; the guard also covers the early
    // return below.
    const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // The report window's e-mail option addresses the order's customer.
    ClienteEmFoco = PrimeiroValorProducao("select cliente from " + tabelas().producao +
                                          " where empresa=" + ColocarAspas(contexto_.empresa) +
                                          " and numero=" + ColocarAspas(contexto_.numero) + " limit 1");
    // Applies to every kind whose panel is shown, even "Orçamento", which afterwards reads the
    // current row and not the mark.
    if (!PnDestino->isHidden() && destinoMarcado() < 0) {
        recusa(", necessário definir o destino para esse tipo de listagem !!!", CbDestinoListagem);
        return;
    }
    // Built-in labels are tested first, so a configured template with the same title as one of
    // them can't be reached; only titles that match none get to configurado().
    if (tipo == "Orçamento com Foto" || tipo == "OP com Foto Especial")
        foto(false);
    else if (tipo == "OP com Foto do Produto")
        foto(true);
    else if (tipo == "Listagem")
        listagem(ListagemProducao::Simples);
    else if (tipo == "Listagem com Valor")
        listagem(ListagemProducao::ComValor);
    else if (tipo == "Listagem com Nota Fiscal")
        listagem(ListagemProducao::ComNotaFiscal);
    else if (tipo == "Listagem de Produtos")
        listagem(ListagemProducao::Produtos);
    else if (tipo == "RPS - Nota de Serviço")
        orcamento(true);
    else if (tipo == "Ordem de Produção")
        porDestino(Continuacao::Ordem);
    else if (tipo == "OP com Lucratividade")
        porDestino(Continuacao::Lucro);
    else if (tipo == "Orçamento")
        orcamento(false);
    else if (tipo == "OP por Empresa Baixa")
        porEmpresaBaixa();
    else if (tipo == "Ordem Produção Grade com Foto")
        grade(int(TipoGradeProducao::Producao), true);
    else if (tipo == "Orçamento Grade com Foto")
        grade(int(TipoGradeProducao::Orcamento), true);
    else if (tipo == "Ordem Produção Grade")
        grade(int(TipoGradeProducao::Producao), false);
    else if (tipo == "Orçamento Grade")
        grade(int(TipoGradeProducao::Orcamento), false);
    else if (tipo == "Listagem Produção Grade")
        grade(int(TipoGradeProducao::ProducaoListagem), false);
    else if (tipo == "Listagem Orçamento Grade")
        grade(int(TipoGradeProducao::OrcamentoListagem), false);
    else
        configurado(tipo);
}

// Performs one step of a run. With A, B and C checked and "Imprimir" pressed, A is unchecked and
// sent with mode "P"; if no window opens, B follows at once in "V"; closing B's preview brings C,
// and after C no mark is left and the run ends.
void TImpressaoProducao::porDestino(Continuacao tipo)
{
    continuacao_ = tipo;
    const int i = destinoMarcado();
    if (i < 0 || i >= int(destinos_.size())) {
        // Disarms the run before the callback, so continuacaoArmada() already answers false inside
        // it.
        continuacao_ = Continuacao::Nenhuma;
        terminar();
        return;
    }
    // Unchecked before printing: ImpressaoContinua looks for the next mark, and one left here
    // would print the same destination again.
    CbDestinoListagem->item(i)->setCheckState(Qt::Unchecked);
    const DestinoImpressao& destino = destinos_[size_t(i)];
    // Read again at each step, so a change saved while a preview was open shows in the next
    // destination.
    const OrdemImpressa ordem =
        LerOrdemImpressa(QvDbGlobal().Rede, contexto_.empresa, contexto_.numero, false, contexto_.historico);
    report::Report r = tipo == Continuacao::Ordem ? NotaA4ProducaoNova(ordem, destino, opcoes())
                                                  : NotaA4ProducaoLucro(ordem, destino, opcoes());
    continuarApos(emitir(r));
}

void TImpressaoProducao::porEmpresaBaixa()
{
    continuacao_ = Continuacao::EmpresaBaixa;
    const int i = destinoMarcado();
    // Only the lower bound is tested, because the rows are companies and the size of destinos_
    // says nothing about them.
    if (i < 0) {
        continuacao_ = Continuacao::Nenhuma;
        terminar();
        return;
    }
    CbDestinoListagem->item(i)->setCheckState(Qt::Unchecked);
    const QString empresa = CbDestinoListagem->item(i)->text();
    const OrdemImpressa ordem =
        LerOrdemImpressa(QvDbGlobal().Rede, contexto_.empresa, contexto_.numero, false, contexto_.historico);
    // Since the list holds companies, the destination has to come from elsewhere: the first
    // configured one, or a default-built one if none exists.
    const DestinoImpressao destino = destinos_.empty() ? DestinoImpressao() : destinos_.front();
    report::Report r = NotaA4ProducaoLucro(ordem, destino, opcoes(), empresa);
    continuarApos(emitir(r));
}

// Waits for the preview to be destroyed, not merely hidden. With the dialog as context, the
// connection disappears if the dialog goes first, so the step can't run on a deleted object.
void TImpressaoProducao::continuarApos(QWidget* previa)
{
    // The next destination prints when this one's report window closes; after a direct print
    // it comes up at once, in preview.
    if (previa)
        connect(previa, &QObject::destroyed, this, [this] { ImpressaoContinua(); });
    else
        ImpressaoContinua();
}

void TImpressaoProducao::ImpressaoContinua()
{
    // A preview may be destroyed after its run was ended, for example by orcamento(), which resets
    // the state; the late signal then does nothing.
    if (continuacao_ == Continuacao::Nenhuma)
        return;
    if (destinoMarcado() < 0) {
        continuacao_ = Continuacao::Nenhuma;
        terminar();
        return;
    }
    // Set before the next step, so only the first destination of a run can go straight to the
    // printer.
    modoImpressao_ = "V";
    if (continuacao_ == Continuacao::EmpresaBaixa)
        porEmpresaBaixa();
    else
        porDestino(continuacao_);
}

void TImpressaoProducao::orcamento(bool rps)
{
    // Ends any run still waiting on a preview, so closing that window later doesn't print another
    // destination.
    continuacao_ = Continuacao::Nenhuma;
    QString numeroRps = PrimeiroValorProducao("select rps from " + tabelas().producao + " where recno=" +
                                              ColocarAspas(QString::number(contexto_.recno)));
    // Asked only while the order has no RPS number; a reprint finds one and goes straight on
    // without allotting another.
    if (rps && numeroRps.trimmed().isEmpty()) {
        const QString resposta = MostrarMensagem(
            NomeUsuario +
                ", deseja realmente imprimir o RPS da nota fiscal de serviço ? Isso fará com que seja "
                "alocado um "
                "número para  essa ordem de Produção condicionando a impressão de nota Fiscal Eletrônica de "
                "Serviço num prazo máximo de 10 dias ?",
            "Responda-me", "?", {.cor = Amarelo});
        if (resposta == "NAO") {
            terminar();
            return;
        }
        // Done before the order is read below, so the report is built from the record as it stands
        // after numbering. An empty result stops the print.
        numeroRps =
            NumerarRpsProducao(QvDbGlobal().Rede, contexto_.empresa, contexto_.recno, tabelas().producao);
        if (numeroRps.isEmpty()) {
            MostrarMensagem(NomeUsuario +
                                ", não foi possível obter o número do RPS dessa ordem de Produção !!!",
                            "Atenção", "ERRO", {.cor = Vermelho});
            terminar();
            return;
        }
        if (contexto_.aoNumerarRps)
            contexto_.aoNumerarRps();
    }
    // The fourth argument lets prospects be read as well as customers: for a budget outside
    // production mode, never for an RPS.
    const OrdemImpressa ordem = LerOrdemImpressa(QvDbGlobal().Rede, contexto_.empresa, contexto_.numero,
                                                 !rps && contexto_.modo != "Produção", contexto_.historico);
    // An RPS has no destination list, so its current row is -1 and becomes 0: it takes the
    // financial flag of the first destination. With no destinations at all, the size test leaves
    // the flag false.
    const int atual = std::max(0, CbDestinoListagem->currentRow());
    const bool financeiro = atual < int(destinos_.size()) && destinos_[size_t(atual)].financeiro;
    OrcamentoImpresso como{.financeiro = financeiro, .tipoOrcamento = !rps, .rps = rps};
    if (rps)
        como.textoRps = PrimeiroValorProducao("select nfesrps from configgeral limit 1");
    report::Report r = NotaA4OrcamentoNovo(ordem, opcoes(), como);
    emitir(r);
    terminar();
}

// With item true it prints the screen's current item, otherwise a sheet for the whole order
// illustrated by its first item.
void TImpressaoProducao::foto(bool item)
{
    // The first ticked destination, in their order; the others wait for the next press.
    const int i = destinoMarcado();
    if (i < 0 || i >= int(destinos_.size()))
        return terminar();
    CbDestinoListagem->item(i)->setCheckState(Qt::Unchecked);
    const DestinoImpressao& destino = destinos_[size_t(i)];
    // The item sheet reads the customers alone; the order sheet also the prospects, out of the
    // production mode.
    const bool prospecto = !item && contexto_.modo != "Produção";
    const OrdemImpressa ordem = LerOrdemImpressa(QvDbGlobal().Rede, contexto_.empresa, contexto_.numero,
                                                 prospecto, contexto_.historico);
    // Null when the order has no items. The picture step is then skipped and the report is built
    // with a null image, whereas a picture that fails to load stops the print.
    const LinhaImpressa* linha =
        item ? ordem.item(contexto_.recnoItem) : (ordem.itens.empty() ? nullptr : &ordem.itens.front());
    QImage imagem;
    QString erro;
    if (linha && !FotoItemProducao(*linha, imagem, erro)) {
        MostrarMensagem(erro, "Atenção", "ERRO", {.cor = Vermelho});
        return terminar();
    }
    report::Report r = item ? NotaA4Foto(ordem, contexto_.recnoItem, imagem, destino, opcoes())
                            : NotaA4FotoX(ordem, imagem, destino, opcoes());
    emitir(r);
    terminar();
}

void TImpressaoProducao::listagem(ListagemProducao tipo)
{
    // Fills the work table in Tmp from the network database; it has to run before the select
    // below, which reads that table in recno order.
    MontarLinhasListagemProducao(QvDbGlobal().Rede, QvDbGlobal().Tmp, tipo, contexto_.lista);
    Dataset linhas(&QvDbGlobal().Tmp);
    linhas.setSql("select * from " + TabelaListagemProducao() + " order by recno");
    linhas.open();
    report::Report r = RelatorioListagemProducao(linhas, tipo, contexto_.lista);
    // Listings always preview, whichever button was pressed.
    modoImpressao_ = "V";
    emitir(r);
    terminar();
}

// The photo variant needs marked items and a checked destination and works in Tmp; the others work
// in Local and drop their table at the end. Both then feed the numbered data sets of the shared
// print form.
void TImpressaoProducao::grade(int tipo, bool foto)
{
    PedidoGradeProducao p;
    p.tipo = TipoGradeProducao(tipo);
    p.numero = contexto_.numero;
    p.empresa = contexto_.empresa;
    p.condicaoLista = contexto_.lista.condicao;
    p.foto = foto;
    p.historico = contexto_.historico;
    bool financeiro = false;
    // A refusal about the marked items ends the print, while a warning is only shown and the print
    // goes on.
    if (foto) {
        QString aviso;
        const QStringList marcados = LerMarcadosGrade(QvDbGlobal().Tmp);
        const QString recusaMarcados = RecusaMarcadosGrade(marcados, &aviso);
        if (!recusaMarcados.isEmpty()) {
            recusa(recusaMarcados, CbTipoListagem);
            return terminar();
        }
        if (!aviso.isEmpty())
            MostrarMensagem(NomeUsuario + aviso, "Atenção", "OK", {.cor = Vermelho});
        p.marcados = marcados;
        const int i = destinoMarcado();
        if (i < 0 || i >= int(destinos_.size()))
            return terminar();
        CbDestinoListagem->item(i)->setCheckState(Qt::Unchecked);
        financeiro = destinos_[size_t(i)].financeiro;
    }
    const bool listagem =
        p.tipo == TipoGradeProducao::ProducaoListagem || p.tipo == TipoGradeProducao::OrcamentoListagem;
    // Listings carry no destination; the other grid kinds pass the text of the highlighted row.
    if (!listagem && CbDestinoListagem->currentItem())
        p.destino = CbDestinoListagem->currentItem()->text();
    // The builder and data set 1 must use the same connection, because the rows are read back from
    // where they were built. Only the photo variant names its table, with the machine's code in
    // it.
    Connection& trabalho = foto ? QvDbGlobal().Tmp : QvDbGlobal().Local;
    const GradeProducao g = MontarGradeProducao(QvDbGlobal().Rede, trabalho, p, financeiro,
                                                foto ? "tmpgrade" + CodigoMaquina : QString());
    if (!g.recusa.isEmpty()) {
        // The missing grid is a yellow notice; a picture file that is not there, red.
        const bool semGrade = g.recusa.contains("movimentação de grade");
        // Title and colour depend on a phrase inside the refusal text, so rewording that message
        // in the grid builder would turn the yellow notice red.
        MostrarMensagem(NomeUsuario + g.recusa, semGrade ? "Atenção !!!" : "Atenção", "ERRO",
                        {.cor = semGrade ? Amarelo : Vermelho});
        return terminar();
    }
    // Paired with the call passing "0", which is made on both the empty and the printed path
    // below.
    PrepararFast("1");
    TDbFrp& frp = *DbFrp();
    AbrirSql(frp.Zq(1), &trabalho, g.consultaLinhas);
    // The user's own row, by the user's code: two staff rows may share a nickname.
    AbrirSql(frp.Zq(2), &QvDbGlobal().Rede, SqlUsuarioLogado("*"));
    // The customer's name comes from the first grid row, so data set 1 has to be open before data
    // set 3 can be queried.
    const QString cliente = frp.Zq(1).isEmpty() ? QString() : frp.Zq(1).fieldByName("cliente").asString();
    AbrirSql(frp.Zq(3), &QvDbGlobal().Rede, "select * from cliente where fantasia=" + ColocarAspas(cliente));
    if (frp.Zq(1).isEmpty()) {
        PrepararFast("0");
        // The photo variant names the user; the listings' text ends with its parenthesis.
        MostrarMensagem(foto ? NomeUsuario + " não foi encontrado registro para os dados informados!!!)"
                        : listagem ? QString("Não foi encontrado registro para os dados informados!!!)")
                                   : QString("Não foi encontrado registro para os dados informados!!!"),
                        "Atenção", "ERRO", {.cor = Vermelho});
    } else {
        ImprimirFast(g.modelo, Settings().text("Empresa"), Settings().text("EnderecoEmpresa2"), g.titulo,
                     CbTipoListagem, "");
        PrepararFast("0");
    }
    // Dropped only after ImprimirFast has returned, since data set 1 was opened on the grid's
    // rows.
    if (!foto)
        trabalho.execute("drop table if exists " + g.tabela);
    terminar();
}

// Prints a template set up in impressaotipo. Each query fills a fixed numbered data set, 1 to 8,
// so moving one to another number changes what the template finds there.
void TImpressaoProducao::configurado(const QString& titulo)
{
    // Looks up by title alone, so if two templates share a title, whichever row the database
    // returns first is used.
    const QString modelo = PrimeiroValorProducao(
        "select nomeformulario from impressaotipo where tituloformulario=" + ColocarAspas(titulo) +
        " limit 1");
    if (modelo.trimmed().isEmpty())
        return terminar();
    Connection& rede = QvDbGlobal().Rede;
    const QString empresa = ColocarAspas(contexto_.empresa), numero = ColocarAspas(contexto_.numero);
    // In the history view the template reads the archive copies under the active tables' names,
    // and the receivables from the archive first.
    const TabelasProducao t = tabelas();
    const OrdemImpressa ordem =
        LerOrdemImpressa(rede, contexto_.empresa, contexto_.numero, false, contexto_.historico);
    const QString cliente = ColocarAspas(ordem.producao["cliente"]);
    // The production screen steps aside while the template's window is up, and comes back
    // maximised however the print ends.
    if (formulario_)
        formulario_->setWindowState(Qt::WindowMinimized);
    // Created after the last early return, so it runs only if the screen was minimised, and at the
    // very end, after terminar(). The pointer is tested again because it becomes null if the
    // screen is destroyed meanwhile.
    const auto restaurar = qScopeGuard([this] {
        if (formulario_)
            formulario_->setWindowState(Qt::WindowMaximized);
    });
    PrepararFast("1");
    TDbFrp& frp = *DbFrp();
    // The alias keeps the column prefix the same for the active and the archive table. The left
    // join keeps an order whose seller has no vendedor row.
    AbrirSql(frp.Zq(1), &rede,
             "select * from " + t.producao +
                 " producao  left join vendedor on vendedor.nome=producao.vendedor where  "
                 "producao.recno=" +
                 ColocarAspas(QString::number(contexto_.recno)));
    // The inner join prints only items whose code has a stock row in the same company.
    AbrirSql(frp.Zq(2), &rede,
             "select *,produtos.descricao from " + t.produtos +
                 " produtos  inner join estoque on "
                 "estoque.codigo=produtos.codigo  and "
                 "estoque.empresa=produtos.empresa where  produtos.empresa=" +
                 empresa + " and produtos.numero=" + numero + OrdemItensConfigurado(contexto_.ordemProdutos));
    AbrirSql(frp.Zq(3), &rede, "select * from cliente where fantasia=" + cliente);
    // Reuses data set 3 for the prospect, so the template finds the person in one place whichever
    // table holds it.
    if (frp.Zq(3).isEmpty())
        AbrirSql(frp.Zq(3), &rede, "select * from clipot where fantasia=" + cliente);
    // Takes the documents that begin with the order's number and belong to its customer. The
    // clause is shared, so the archive and the active receivables are filtered and sorted alike.
    const QString receber = " where Empresa=" + empresa + " and documento like " +
                            ColocarAspas(contexto_.numero + "%") + " and cliente=" + cliente +
                            " order by datavencimento";
    AbrirSql(frp.Zq(4), &rede,
             "select * from " + QString(contexto_.historico ? "hstconta" : "recpag") + receber);
    if (contexto_.historico && frp.Zq(4).isEmpty())
        AbrirSql(frp.Zq(4), &rede, "select * from recpag" + receber);
    AbrirSql(frp.Zq(5), &rede, "select *from empresa where descricao=" + empresa);
    AbrirSql(frp.Zq(6), &rede,
             "select *from vendedor where nome=" + ColocarAspas(ordem.producao["vendedor"]));
    AbrirSql(frp.Zq(7), &rede,
             "select logomarca,empresanomecompleto from empresa where descricao=" + empresa);
    // Falls back to the general configuration when the company has no row or no logo. There the
    // second column is called empresa, not empresanomecompleto.
    if (frp.Zq(7).isEmpty() || frp.Zq(7).fieldByName("logomarca").asString().isEmpty())
        AbrirSql(frp.Zq(7), &rede, "select logomarca,empresa from configgeral");
    AbrirSql(frp.Zq(8), &rede,
             "select codigo,descricao,recno,id_est,peso,Localizacao from estoque limit 0,1");
    // Only the layouts the system has print: a shop's own template name without one is told so.
    ImprimirFast(modelo, Settings().text("Empresa"), Settings().text("EnderecoEmpresa2"),
                 Settings().text("EnderecoEmpresa1"), CbTipoListagem, "");
    PrepararFast("0");
    terminar();
}

// The returned dialog is not modal and frees itself on closing, so callers may keep the pointer
// only while it is open.
TImpressaoProducao* AbrirImpressaoProducao(QWidget* formulario, const ContextoImpressaoProducao& contexto)
{
    auto* janela = new TImpressaoProducao(formulario, contexto);
    // Shown before it is moved, because its rectangle has the laid-out size only from then on.
    janela->show();
    // Subtracting the dialog's own centre gives its top-left corner: with the screen centred at
    // (960, 540) and a dialog of 400 by 300, whose centre is (199, 149), it moves to (761, 391).
    if (formulario)
        janela->move(formulario->geometry().center() - janela->rect().center());
    janela->CbTipoListagem->setFocus();
    return janela;
}
