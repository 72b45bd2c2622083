// The NF-e form's filter panel, references page, carrier page and page "Cálculo do Imposto".
#include "fiscal/nfe/ui/form_nfe.h"

#include "core/config/config_flags.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/nfce/issuing/filtro_nfce.h"
#include "fiscal/nfce/issuing/referencias_nfce.h"
#include "fiscal/nfe/issuing/emissao_nfe.h"
#include "fiscal/nfe/issuing/operations/cadastro_nfe.h"
#include "fiscal/nfe/issuing/operations/calculo_imposto_nfe.h"
#include "fiscal/nfe/issuing/operations/documento_nfe.h"
#include "fiscal/nfe/issuing/operations/referencias_nfe.h"
#include "platform/sql/connection.h"
#include "platform/sql/dataset.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/painel_flutuante.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QPushButton* BotaoPaginaNFe(QWidget* pai, QLayout* layout, const char* nome, const QString& texto,
                            const QString& dica = {})
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    layout->addWidget(b);
    return b;
}

QLineEdit* CampoPaginaNFe(QWidget* pai, QFormLayout* layout, const char* nome, const QString& rotulo,
                          bool leitura = false)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(leitura);
    layout->addRow(rotulo, e);
    return e;
}

QFrame* PainelNFe(QWidget* pai, const char* nome)
{
    auto* p = new QFrame(pai);
    p->setObjectName(QString::fromLatin1(nome));
    p->setFrameShape(QFrame::Box);
    p->setAutoFillBackground(true);
    p->hide();
    return p;
}

void MostrarPainelNFe(QWidget* painel)
{
    painel->adjustSize();
    if (auto* pai = painel->parentWidget())
        painel->move((pai->width() - painel->width()) / 2, (pai->height() - painel->height()) / 2);
    painel->show();
    painel->raise();
}

TipoReferenciaNFCe TipoReferenciaDoIndiceNFe(int i)
{
    return i == 1   ? TipoReferenciaNFCe::Produtor
           : i == 2 ? TipoReferenciaNFCe::Cupons
                    : TipoReferenciaNFCe::NotasConhecimentos;
}

// The picture of a row's state in the list, with the NF-e's SVC-RS among the contingencies: the
// contingencies are looked for before the cancellation, as for DPEC and FS-DA.
FiguraNFCe FiguraEstadoNFe(const QString& autorizacao)
{
    const QString s = autorizacao.toUpper();
    if (!s.contains(QLatin1String("AUTORIZADO")) && !s.contains(QLatin1String("PENDENTE")) &&
        s.contains(QLatin1String("SVCRS")))
        return FiguraNFCe::Contingencia;
    return FiguraEstadoNFCe(autorizacao);
}

QIcon IconeEstadoNFe(FiguraNFCe figura)
{
    QPixmap p(16, 16);
    p.fill(figura == FiguraNFCe::Emitida        ? QColor(Qt::darkGreen)
           : figura == FiguraNFCe::Contingencia ? QColor(Qt::blue)
           : figura == FiguraNFCe::Cancelada    ? QColor(Qt::red)
                                                : QColor(0xFF, 0xA5, 0x00));
    return QIcon(p);
}

// The key of a `danfe` row: its value without the "-nfe" ending.
QString ChaveDaLinhaNFe(const QString& danfe)
{
    QString chave = danfe.trimmed();
    if (chave.endsWith(QLatin1String("-nfe"), Qt::CaseInsensitive))
        chave.chop(4);
    return chave;
}

} // namespace

// --- Filter -------------------------------------------------------------------------------------

void TNotaFiscalEletronica::montarFiltro()
{
    PnFiltro = PainelNFe(this, "PnFiltro");
    auto* f = new QFormLayout(PnFiltro);
    f->addRow(new QLabel(QStringLiteral("Filtrar Danfe"), PnFiltro));
    NotaFiscalEmpresa = CampoPaginaNFe(PnFiltro, f, "NotaFiscalEmpresa", "Empresa");
    NotaFiscalNumero = CampoPaginaNFe(PnFiltro, f, "NotaFiscalNumero", "Número da NF");
    NotaFiscalCliente = CampoPaginaNFe(PnFiltro, f, "NotaFiscalCliente", "Cliente / Fornecedor");
    NotaFiscalStatus = CampoPaginaNFe(PnFiltro, f, "NotaFiscalStatus", "Status da NF");
    NotaFiscalStatus->setText(QStringLiteral("Autorizado"));
    // The period's dates, each label opening the calendar at its right edge; a day picked there
    // stands for the whole day (the time left blank).
    const auto data = [&](QLineEdit*& edicao, const char* nome, const char* rotulo, const char* nomeRotulo) {
        edicao = new QLineEdit(PnFiltro);
        edicao->setObjectName(QString::fromLatin1(nome));
        edicao->setInputMask(QStringLiteral("99/99/9999 99:99"));
        edicao->setMaxLength(16);
        auto* r = new QLabel(QString::fromUtf8(rotulo), PnFiltro);
        r->setObjectName(QString::fromLatin1(nomeRotulo));
        r->setCursor(Qt::PointingHandCursor);
        r->setToolTip(QStringLiteral("Clique para escolher a data no calendário"));
        f->addRow(r, edicao);
        AoClicarRotulo(r, [r, e = edicao] {
            const QString antes = e->text();
            const QPoint canto = r->mapToGlobal(QPoint(r->width(), 0));
            MostrarCalendario(e, {}, canto.y(), canto.x());
            if (e->text() != antes)
                e->setText(e->text().left(10));
        });
    };
    data(EmissaoInicio, "EmissaoInicio", "Emissão início", "LbEmissaoInicio");
    data(EmissaoFim, "EmissaoFim", "Emissão fim", "LbEmissaoFim");
    // Company, number and customer are typed in capitals.
    for (QLineEdit* e : {NotaFiscalEmpresa, NotaFiscalNumero, NotaFiscalCliente})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        });
    auto* b = new QHBoxLayout;
    auto* siga = BotaoPaginaNFe(PnFiltro, b, "BtFiltrosiga", "Siga");
    auto* esc = BotaoPaginaNFe(PnFiltro, b, "BtFiltroSaida", "Esc");
    f->addRow(b);
    connect(siga, &QPushButton::clicked, this, [this] { FiltroSigaClick(); });
    connect(esc, &QPushButton::clicked, this, [this] {
        PnFiltro->hide();
        DbgNFE->setFocus();
    });
}

void TNotaFiscalEletronica::DanfFiltroOffClick()
{
    MostrarPainelNFe(PnFiltro);
    NotaFiscalEmpresa->setFocus();
}

void TNotaFiscalEletronica::FiltroSigaClick()
{
    FiltroNFCe f;
    f.Empresa = NotaFiscalEmpresa->text();
    f.Numero = NotaFiscalNumero->text();
    f.Cliente = NotaFiscalCliente->text();
    f.Status = NotaFiscalStatus->text();
    f.EmissaoInicio = EmissaoInicio->text();
    f.EmissaoFim = EmissaoFim->text();
    f.Tipo = QStringLiteral("NFE");
    const CondicaoFiltroNFCe c = MontarFiltroNFCe(f);
    if (!c.Valida) {
        MostrarMensagem(c.Recusa, "Atenção", "OK");
        return;
    }
    abrirLista(c.Onde, QStringLiteral("order by danfe.recno"));
    BtFiltro->setText(QStringLiteral("&Filtro on"));
    BtFiltro->setToolTip(QStringLiteral("Filtro ativo"));
    Status->setText(c.Descricao);
    PnFiltro->hide();
    DbgNFE->setFocus();
}

void TNotaFiscalEletronica::AtualizarLista()
{
    if (ondeLista_.isEmpty())
        AbrirLista();
    else
        abrirLista(ondeLista_, finalLista_);
}

void TNotaFiscalEletronica::abrirLista(const QString& onde, const QString& final)
{
    ondeLista_ = onde;
    finalLista_ = final;
    // The dates and nature of each row's own sale or service order, which the list also marks as
    // electronically issued.
    Dataset lista;
    PrepararListaNFCe(lista);
    lista.setConnection(&QvDbGlobal().Rede);
    lista.setSql(SqlListaNFCe(onde, final));
    lista.open();
    DbgNFE->setRowCount(0);
    const char* colunas[] = {"numero", "notafiscal", "cliente",  "DataVenda",
                             "DataHoraEmissao", "autorizacao", "empresa", "danfe"};
    for (lista.first(); !lista.eof(); lista.next()) {
        const int linha = DbgNFE->rowCount();
        DbgNFE->insertRow(linha);
        for (int c = 0; c < 8; ++c) {
            const Field& campo = lista.fieldByName(QString::fromLatin1(colunas[c]));
            QString texto = campo.asString();
            if (c == 3 && !campo.isNull())
                texto = campo.asDateTime().toString(QStringLiteral("dd/MM/yyyy"));
            else if (c == 4 && !campo.isNull())
                texto = campo.asDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
            DbgNFE->setItem(linha, c, new QTableWidgetItem(texto));
        }
        DbgNFE->item(linha, 0)->setData(Qt::UserRole, lista.fieldByName(QStringLiteral("recno")).asString());
        DbgNFE->item(linha, 0)->setData(Qt::UserRole + 1,
                                        lista.fieldByName(QStringLiteral("ambiente")).asString());
        // The note number drawn with its state's picture (the legend's colours).
        const FiguraNFCe figura = FiguraEstadoNFe(lista.fieldByName(QStringLiteral("autorizacao")).asString());
        DbgNFE->item(linha, 1)->setIcon(IconeEstadoNFe(figura));
        DbgNFE->item(linha, 1)->setData(Qt::UserRole, int(figura));
    }
    if (DbgNFE->rowCount() > 0)
        DbgNFE->selectRow(0);
    linhaAtualMudou();
}

QWidget* TNotaFiscalEletronica::montarLegenda()
{
    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("PnLegenda"));
    auto* h = new QHBoxLayout(barra);
    h->setContentsMargins(0, 0, 0, 0);
    const struct
    {
        const char* nome;
        FiguraNFCe figura;
        const char* texto;
    } legenda[] = {{"BtImagemNfe", FiguraNFCe::Emitida, "Emitida"},
                   {"NfeContingencia", FiguraNFCe::Contingencia, "Contingência"},
                   {"NfePendente", FiguraNFCe::Pendente, "Pendente de Autorização"},
                   {"NfeCancelada", FiguraNFCe::Cancelada, "Cancelada"}};
    for (const auto& l : legenda) {
        auto* figura = new QLabel(barra);
        figura->setObjectName(QString::fromLatin1(l.nome));
        figura->setPixmap(IconeEstadoNFe(l.figura).pixmap(16, 16));
        h->addWidget(figura);
        auto* texto = new QLabel(QString::fromUtf8(l.texto), barra);
        texto->setObjectName(QString::fromLatin1(l.nome) + QStringLiteral("Texto"));
        h->addWidget(texto);
    }
    h->addStretch();
    const auto caixa = [&](const char* nome, const QString& rotulo) {
        h->addWidget(new QLabel(rotulo, barra));
        auto* e = new QLineEdit(barra);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        h->addWidget(e);
        return e;
    };
    EdtDanfeLinha = caixa("EdtDanfeLinha", QStringLiteral("  Danfe"));
    EdtDanfeLinha->setMinimumWidth(300);
    EdtEmpresaLinha = caixa("EdtEmpresaLinha", QStringLiteral("  Empresa"));
    EdtAmbienteLinha = caixa("EdtAmbienteLinha", QStringLiteral("  Ambiente"));
    return barra;
}

void TNotaFiscalEletronica::linhaAtualMudou()
{
    const int i = DbgNFE->currentRow();
    const auto texto = [&](int c) {
        return i >= 0 && DbgNFE->item(i, c) ? DbgNFE->item(i, c)->text() : QString();
    };
    EdtDanfeLinha->setText(texto(7));
    EdtEmpresaLinha->setText(texto(6));
    EdtAmbienteLinha->setText(
        i >= 0 && DbgNFE->item(i, 0) ? DbgNFE->item(i, 0)->data(Qt::UserRole + 1).toString() : QString());
}

void TNotaFiscalEletronica::DbgNFEDuploClique()
{
    if (PnTipo->text() != QStringLiteral("Referênciadas"))
        return;
    const int i = DbgNFE->currentRow();
    if (i < 0 || !DbgNFE->item(i, 7))
        return;
    EdtRefChaveAcesso->setText(ChaveDaLinhaNFe(DbgNFE->item(i, 7)->text()));
    PnTipo->clear();
    AbrirLista();
    if (auto* abas = findChild<QTabWidget*>(QStringLiteral("Page")))
        abas->setCurrentWidget(PgDados1->parentWidget());
    PgDados1->setCurrentWidget(findChild<QWidget*>(QStringLiteral("NotaReferenciadas")));
    MostrarPainelNFe(PnReferencias);
    EdtRefChaveAcesso->setFocus();
}

// --- References ---------------------------------------------------------------------------------

QWidget* TNotaFiscalEletronica::montarReferencias()
{
    auto* pagina = new QWidget(PgDados1);
    pagina->setObjectName(QStringLiteral("NotaReferenciadas"));
    auto* v = new QVBoxLayout(pagina);
    CbTipoReferencia = new QComboBox(pagina);
    CbTipoReferencia->setObjectName(QStringLiteral("CbTipoReferencia"));
    for (auto t : {TipoReferenciaNFCe::NotasConhecimentos, TipoReferenciaNFCe::Produtor, TipoReferenciaNFCe::Cupons})
        CbTipoReferencia->addItem(TextoTipoReferenciaNFCe(t));
    v->addWidget(CbTipoReferencia);
    DBGrid1 = new QTableWidget(pagina);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A reference typed wrong is corrected in its cell, as typed, and written on leaving it.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    v->addWidget(DBGrid1);
    connect(DBGrid1, &QTableWidget::itemChanged, this, &TNotaFiscalEletronica::DBGrid1ItemChanged);
    auto* b = new QHBoxLayout;
    auto* incluir = BotaoPaginaNFe(pagina, b, "BtIncluirReferenciada", "Incluir", "Incluir documento referênciado");
    auto* excluir = BotaoPaginaNFe(pagina, b, "BtExcluirReferenciada", "Excluir", "Excluir documento referênciado");
    auto* siga = BotaoPaginaNFe(pagina, b, "BtSigaReferenciada", "Siga", "Sair e gerar nota fiscal");
    v->addLayout(b);
    connect(CbTipoReferencia, &QComboBox::currentIndexChanged, this, [this] { CbTipoReferenciaChange(); });
    connect(incluir, &QPushButton::clicked, this, [this] { ImIncluirReferenciadasClick(); });
    connect(excluir, &QPushButton::clicked, this, [this] { ImReferenciadasExcluirClick(); });
    connect(siga, &QPushButton::clicked, this, [this] { ImSigaReferenciadasClick(); });
    return pagina;
}

void TNotaFiscalEletronica::montarPaineisReferencias()
{
    PnReferencias = PainelNFe(this, "PnReferencias");
    auto* v = new QVBoxLayout(PnReferencias);
    v->addWidget(new QLabel(QStringLiteral("Referênciadas"), PnReferencias));
    CbRefTipoConhecimento = new QComboBox(PnReferencias);
    CbRefTipoConhecimento->setObjectName(QStringLiteral("CbRefTipoConhecimento"));
    CbRefTipoConhecimento->addItems({QStringLiteral("NF-e"), QStringLiteral("CT-e"), QStringLiteral("Nota Fiscal")});
    CbRefTipoConhecimento->setCurrentIndex(-1);
    v->addWidget(CbRefTipoConhecimento);

    GrupoChaveReferencia = new QGroupBox(QStringLiteral("NF-e / CT-e"), PnReferencias);
    GrupoChaveReferencia->setObjectName(QStringLiteral("GrupoChaveReferencia"));
    auto* fc = new QFormLayout(GrupoChaveReferencia);
    EdtRefChaveAcesso = CampoPaginaNFe(GrupoChaveReferencia, fc, "EdtRefChaveAcesso", "Chave de acesso");
    auto* pesquisa = BotaoPaginaNFe(GrupoChaveReferencia, fc->layout(), "ImgPesqChave", "Pesquisar",
                                    "Pesquisar a chave nas últimas NF-e");
    fc->addRow(pesquisa);
    EdtnRE = CampoPaginaNFe(GrupoChaveReferencia, fc, "EdtnRE", "Número do Registro de Exportação (nRE)");
    EdtnRE->setMaxLength(15);
    GrupoChaveReferencia->hide();
    v->addWidget(GrupoChaveReferencia);

    GrupoNotaReferencia = new QGroupBox(QStringLiteral(" Nota Fiscal "), PnReferencias);
    GrupoNotaReferencia->setObjectName(QStringLiteral("GrupoNotaReferencia"));
    auto* fn = new QFormLayout(GrupoNotaReferencia);
    Edtref01serie = CampoPaginaNFe(GrupoNotaReferencia, fn, "Edtref01serie", "Série");
    Edtref01Numero = CampoPaginaNFe(GrupoNotaReferencia, fn, "Edtref01Numero", "Número");
    Edtref01Modelo = CampoPaginaNFe(GrupoNotaReferencia, fn, "Edtref01Modelo", "Modelo");
    Edtref01UF = CampoPaginaNFe(GrupoNotaReferencia, fn, "Edtref01UF", "UF");
    Edtref01MesRefEmis = CampoPaginaNFe(GrupoNotaReferencia, fn, "Edtref01MesRefEmis", "Ano mês de emissão(aamm)");
    Edtref01CNPJ = CampoPaginaNFe(GrupoNotaReferencia, fn, "Edtref01CNPJ", "CNPJ");
    GrupoNotaReferencia->hide();
    v->addWidget(GrupoNotaReferencia);
    auto* b = new QHBoxLayout;
    auto* ok = BotaoPaginaNFe(PnReferencias, b, "SpeedButton3", "OK");
    auto* esc = BotaoPaginaNFe(PnReferencias, b, "SpeedButton4", "Esc");
    v->addLayout(b);
    connect(CbRefTipoConhecimento, &QComboBox::activated, this, [this] { CbRefTipoConhecimentoChange(); });
    connect(pesquisa, &QPushButton::clicked, this, [this] { ImgPesqChaveClick(); });
    connect(ok, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(esc, &QPushButton::clicked, this, [this] { SpeedButton4Click(); });

    PnReferenciasProdutor = PainelNFe(this, "PnReferenciasProdutor");
    auto* vp = new QVBoxLayout(PnReferenciasProdutor);
    vp->addWidget(new QLabel(QStringLiteral("Notas Fiscais de Produtor"), PnReferenciasProdutor));
    auto* grupo = new QGroupBox(QStringLiteral(" Nota Referenciada de Produtor "), PnReferenciasProdutor);
    auto* fp = new QFormLayout(grupo);
    EdtRefNFPSerie = CampoPaginaNFe(grupo, fp, "EdtRefNFPSerie", "Série");
    EdtRefNFPnNF = CampoPaginaNFe(grupo, fp, "EdtRefNFPnNF", "Número");
    ComboRefNFPModelo = new QComboBox(grupo);
    ComboRefNFPModelo->setObjectName(QStringLiteral("ComboRefNFPModelo"));
    ComboRefNFPModelo->addItems({QStringLiteral("04 - NF de Produtor"), QStringLiteral("01 - NF avulsa")});
    fp->addRow(QStringLiteral("Modelo"), ComboRefNFPModelo);
    ComboRefNFPUF = new QComboBox(grupo);
    ComboRefNFPUF->setObjectName(QStringLiteral("ComboRefNFPUF"));
    fp->addRow(QStringLiteral("UF"), ComboRefNFPUF);
    EdtRefNFPAAMM = CampoPaginaNFe(grupo, fp, "EdtRefNFPAAMM", "Ano e mês de emissão(AAMM)");
    EdtRefNFPCNPJ = CampoPaginaNFe(grupo, fp, "EdtRefNFPCNPJ", "CPF/CNPJ");
    EdtRefNFPIE = CampoPaginaNFe(grupo, fp, "EdtRefNFPIE", "Inscrição Estadual do Emitente");
    CheckRefNFPIsento = new QCheckBox(QStringLiteral("Isento"), grupo);
    CheckRefNFPIsento->setObjectName(QStringLiteral("CheckRefNFPIsento"));
    fp->addRow(CheckRefNFPIsento);
    vp->addWidget(grupo);
    auto* bp = new QHBoxLayout;
    auto* okp = BotaoPaginaNFe(PnReferenciasProdutor, bp, "SpeedReferenciasProdutorOK", "OK");
    auto* escp = BotaoPaginaNFe(PnReferenciasProdutor, bp, "SpeedReferenciasProdutorEsc", "Esc");
    vp->addLayout(bp);
    connect(CheckRefNFPIsento, &QCheckBox::toggled, this, [this] { CheckRefNFPIsentoClick(); });
    connect(okp, &QPushButton::clicked, this, [this] { SpeedReferenciasProdutorOKClick(); });
    connect(escp, &QPushButton::clicked, this, [this] { SpeedReferenciasProdutorEscClick(); });
}

void TNotaFiscalEletronica::MontarListaReferencias()
{
    const DocumentoNFCe& d = emissao_->Documento;
    if (tipoReferencias_ < 0) {
        // First built for this movement: a movement with coupons opens on them.
        const QSignalBlocker bloqueio(CbTipoReferencia);
        CbTipoReferencia->setCurrentIndex(int(TipoInicialReferenciasNFCe(d.Empresa, d.Numero)));
    }
    tipoReferencias_ = CbTipoReferencia->currentIndex();
    const TipoReferenciaNFCe tipo = TipoReferenciaDoIndiceNFe(tipoReferencias_);
    const ResultSet r = QvDbGlobal().Rede.query(SqlReferenciasNFe(tipo, d.Empresa, d.Numero));
    // Filling the grid is no typing.
    const QSignalBlocker carregando(DBGrid1);
    DBGrid1->clear();
    DBGrid1->setRowCount(0);
    const int colunas = int(r.columns.size()) - 1; // the recno stays hidden
    DBGrid1->setColumnCount(colunas > 0 ? colunas : 0);
    QStringList titulos;
    for (int c = 1; c < int(r.columns.size()); ++c)
        titulos << r.columns[c].name;
    DBGrid1->setHorizontalHeaderLabels(titulos);
    for (const auto& l : r.rows) {
        const int i = DBGrid1->rowCount();
        DBGrid1->insertRow(i);
        for (int c = 1; c < int(l.size()); ++c) {
            auto* item = new QTableWidgetItem(l[c].value_or(QString()));
            if (!ColunaEditavelReferenciasNFe(tipo, c - 1))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            DBGrid1->setItem(i, c - 1, item);
        }
        if (DBGrid1->columnCount() > 0)
            DBGrid1->item(i, 0)->setData(Qt::UserRole, l[0].value_or(QString()).toInt());
    }
    if (DBGrid1->rowCount() > 0)
        DBGrid1->selectRow(0);
}

void TNotaFiscalEletronica::DBGrid1ItemChanged(QTableWidgetItem* item)
{
    if (!item || !DBGrid1->item(item->row(), 0))
        return;
    const DocumentoNFCe& d = emissao_->Documento;
    const int recno = DBGrid1->item(item->row(), 0)->data(Qt::UserRole).toInt();
    // A cell the table did not take shows again what the row holds.
    if (!AlterarReferenciaNFe(d.Empresa, d.Numero, recno, TipoReferenciaDoIndiceNFe(tipoReferencias_),
                              item->column(), item->text()))
        MontarListaReferencias();
}

void TNotaFiscalEletronica::CbTipoReferenciaChange()
{
    if (tipoReferencias_ < 0)
        tipoReferencias_ = CbTipoReferencia->currentIndex();
    MontarListaReferencias();
}

void TNotaFiscalEletronica::ImIncluirReferenciadasClick()
{
    switch (TipoReferenciaDoIndiceNFe(CbTipoReferencia->currentIndex())) {
    case TipoReferenciaNFCe::NotasConhecimentos:
        MostrarPainelNFe(PnReferencias);
        CbRefTipoConhecimento->setFocus();
        break;
    case TipoReferenciaNFCe::Produtor:
        ComboRefNFPUF->clear();
        ComboRefNFPUF->addItems(UfsReferenciaNFCe());
        MostrarPainelNFe(PnReferenciasProdutor);
        EdtRefNFPSerie->setFocus();
        break;
    case TipoReferenciaNFCe::Cupons:
        // Coupons are written by the NFC-e side of the movement and only listed here.
        break;
    }
}

void TNotaFiscalEletronica::CbRefTipoConhecimentoChange()
{
    const QString tipo = CbRefTipoConhecimento->currentText();
    if (tipo == QLatin1String("NF-e") || tipo == QLatin1String("CT-e")) {
        GrupoNotaReferencia->hide();
        GrupoChaveReferencia->show();
        for (QLineEdit* e :
             {Edtref01serie, Edtref01Numero, Edtref01Modelo, Edtref01UF, Edtref01MesRefEmis, Edtref01CNPJ})
            e->clear();
        EdtRefChaveAcesso->setFocus();
    } else if (tipo == QLatin1String("Nota Fiscal")) {
        GrupoNotaReferencia->show();
        GrupoChaveReferencia->hide();
        Edtref01Modelo->setText(QStringLiteral("01"));
        EdtRefChaveAcesso->clear();
        Edtref01serie->setFocus();
    }
    PnReferencias->adjustSize();
}

void TNotaFiscalEletronica::SpeedButton3Click()
{
    const DocumentoNFCe& d = emissao_->Documento;
    ReferenciaNFCe ref;
    ref.Tipo = CbRefTipoConhecimento->currentText();
    ref.Chave = EdtRefChaveAcesso->text();
    ref.Serie = Edtref01serie->text();
    ref.NumeroNF = Edtref01Numero->text();
    ref.Modelo = Edtref01Modelo->text();
    ref.UF = Edtref01UF->text();
    ref.MesEmissao = Edtref01MesRefEmis->text();
    ref.Cnpj = Edtref01CNPJ->text();
    ref.RegistroExportacao = EdtnRE->text();
    if (!IncluirReferenciaNFe(d.Empresa, d.Numero, ref))
        return;
    CbRefTipoConhecimento->setCurrentIndex(-1);
    for (QLineEdit* e : {EdtRefChaveAcesso, Edtref01serie, Edtref01Numero, Edtref01Modelo, Edtref01UF,
                         Edtref01MesRefEmis, Edtref01CNPJ})
        e->clear();
    DBGrid1->setFocus();
    PnReferencias->hide();
    MontarListaReferencias();
}

void TNotaFiscalEletronica::SpeedButton4Click()
{
    DBGrid1->setFocus();
    PnReferencias->hide();
}

void TNotaFiscalEletronica::ImgPesqChaveClick()
{
    PnTipo->setText(QStringLiteral("Referênciadas"));
    abrirLista(QStringLiteral("danfe.tiponfcnfe='NFE'"), QStringLiteral("order by danfe.notafiscal desc limit 0,50"));
    PnReferencias->hide();
    if (auto* abas = findChild<QTabWidget*>(QStringLiteral("Page")))
        abas->setCurrentIndex(0);
    DbgNFE->setFocus();
}

void TNotaFiscalEletronica::CheckRefNFPIsentoClick()
{
    const bool isento = CheckRefNFPIsento->isChecked();
    EdtRefNFPIE->setEnabled(!isento);
    EdtRefNFPIE->setStyleSheet(isento ? QStringLiteral("background-color: silver")
                                      : QStringLiteral("background-color: white"));
}

void TNotaFiscalEletronica::SpeedReferenciasProdutorOKClick()
{
    const DocumentoNFCe& d = emissao_->Documento;
    ReferenciaNFCe ref;
    ref.Serie = EdtRefNFPSerie->text();
    ref.NumeroNF = EdtRefNFPnNF->text();
    ref.Modelo = ComboRefNFPModelo->currentText();
    ref.UF = ComboRefNFPUF->currentText();
    ref.MesEmissao = EdtRefNFPAAMM->text();
    ref.Cnpj = EdtRefNFPCNPJ->text();
    ref.InscricaoEstadual = EdtRefNFPIE->text();
    if (!IncluirReferenciaProdutorNFCe(d.Empresa, d.Numero, ref, CheckRefNFPIsento->isChecked()))
        return;
    for (QLineEdit* e : {EdtRefNFPSerie, EdtRefNFPnNF, EdtRefNFPAAMM, EdtRefNFPCNPJ, EdtRefNFPIE})
        e->clear();
    MontarListaReferencias();
    DBGrid1->setFocus();
    PnReferenciasProdutor->hide();
}

void TNotaFiscalEletronica::SpeedReferenciasProdutorEscClick()
{
    DBGrid1->setFocus();
    PnReferenciasProdutor->hide();
}

void TNotaFiscalEletronica::ImReferenciadasExcluirClick()
{
    const int i = DBGrid1->currentRow() < 0 ? 0 : DBGrid1->currentRow();
    if (DBGrid1->rowCount() == 0 || !DBGrid1->item(i, 0))
        return;
    const DocumentoNFCe& d = emissao_->Documento;
    if (ExcluirReferenciaNFCe(d.Empresa, d.Numero, DBGrid1->item(i, 0)->data(Qt::UserRole).toInt(), Amarelo))
        MontarListaReferencias();
}

void TNotaFiscalEletronica::ImSigaReferenciadasClick()
{
    if (auto* abas = findChild<QTabWidget*>(QStringLiteral("Page")))
        abas->setCurrentIndex(0);
    if (MostrarMensagem(NomeUsuario + ", deseja gerar a nota fiscal ao fechar a tela de configuração?",
                        "Responda-me", "?", {.cor = Amarelo}) == "SIM")
        btnCriarEnviarClick(false);
}

// --- Carrier ------------------------------------------------------------------------------------

QWidget* TNotaFiscalEletronica::montarTransporte()
{
    auto* pagina = new QWidget(PgDados1);
    pagina->setObjectName(QStringLiteral("TbTransportadora"));
    auto* v = new QVBoxLayout(pagina);
    auto* f = new QFormLayout;
    DbgTransportadora = new QComboBox(pagina);
    DbgTransportadora->setObjectName(QStringLiteral("DbgTransportadora"));
    DbgTransportadora->setEditable(true);
    f->addRow(QStringLiteral("Transportadora"), DbgTransportadora);
    Placa = CampoPaginaNFe(pagina, f, "Placa", "Placa");
    UF1 = CampoPaginaNFe(pagina, f, "UF1", "UF da placa");
    TransCGC = CampoPaginaNFe(pagina, f, "TransCGC", "CNPJ/CPF");
    TransEnd = CampoPaginaNFe(pagina, f, "TransEnd", "Endereço");
    TransMun = CampoPaginaNFe(pagina, f, "TransMun", "Município");
    UF2 = CampoPaginaNFe(pagina, f, "UF2", "UF");
    TransInsc = CampoPaginaNFe(pagina, f, "TransInsc", "Inscrição estadual");
    DbQuantidade = CampoPaginaNFe(pagina, f, "DbQuantidade", "Quantidade");
    DbEspecie = CampoPaginaNFe(pagina, f, "DbEspecie", "Espécie");
    TransMarca = CampoPaginaNFe(pagina, f, "TransMarca", "Marca");
    TransNumero = CampoPaginaNFe(pagina, f, "TransNumero", "Numeração");
    TransPesoBruto = CampoPaginaNFe(pagina, f, "TransPesoBruto", "Peso bruto");
    TransPesoLiquido = CampoPaginaNFe(pagina, f, "TransPesoLiquido", "Peso líquido");
    v->addLayout(f);
    auto* frete = new QGroupBox(QStringLiteral("  FRETE POR CONTA  "), pagina);
    frete->setObjectName(QStringLiteral("rdTipoFrete"));
    auto* vf = new QVBoxLayout(frete);
    const char* itens[4] = {"0 - Por conta do emitente", "1 - Por conta do destinatário/remetente",
                            "2 - Por conta de terceiros", "9 - Sem Frete"};
    for (int i = 0; i < 4; ++i) {
        rdTipoFrete[i] = new QRadioButton(QString::fromUtf8(itens[i]), frete);
        rdTipoFrete[i]->setObjectName(QStringLiteral("rdTipoFrete%1").arg(i));
        vf->addWidget(rdTipoFrete[i]);
    }
    rdTipoFrete[0]->setChecked(true);
    v->addWidget(frete);
    auto* ff = new QFormLayout;
    EdtFreteValor = CampoPaginaNFe(pagina, ff, "EdtFreteValor", "Valor do Frete");
    EdtFreteValor->setText(QStringLiteral("0"));
    connect(EdtFreteValor, &QLineEdit::editingFinished, this,
            [this] { EdtFreteValor->setText(TextoFreteNFe(EdtFreteValor->text())); });
    v->addLayout(ff);
    auto* b = new QHBoxLayout;
    auto* caminhao = BotaoPaginaNFe(pagina, b, "Caminhao", "Transportadora", "Cadastro de transportadoras");
    auto* limpar = BotaoPaginaNFe(pagina, b, "BtLimparDados", "Limpar", "Limpa os dados da transportadora");
    auto* salvar = BotaoPaginaNFe(pagina, b, "btnSalvarConfig3", "Salvar");
    v->addLayout(b);
    connect(DbgTransportadora, &QComboBox::activated, this, [this] { DbgTransportadoraCloseUp(); });
    connect(caminhao, &QPushButton::clicked, this, [this] { CaminhaoClick(); });
    connect(limpar, &QPushButton::clicked, this, [this] { BtLimparDadosClick(); });
    connect(salvar, &QPushButton::clicked, this, [this] { SalvarTransporteClick(); });
    return pagina;
}

void TNotaFiscalEletronica::CarregarTransporte()
{
    {
        const QSignalBlocker bloqueio(DbgTransportadora);
        DbgTransportadora->clear();
        // A database without carriers yet lists none.
        Dataset ds;
        if (AbrirSql(ds, &QvDbGlobal().Rede, QStringLiteral("select nome from transpor order by nome")))
            for (ds.first(); !ds.eof(); ds.next())
                DbgTransportadora->addItem(ds.fieldByName(QStringLiteral("nome")).asString());
    }
    const TransporteNFCe t = LerTransporteNFCe();
    DbgTransportadora->setCurrentText(t.Nome);
    Placa->setText(t.Placa);
    UF1->setText(t.UfPlaca);
    TransCGC->setText(t.Cnpj);
    TransEnd->setText(t.Endereco);
    TransMun->setText(t.Municipio);
    UF2->setText(t.Uf);
    TransInsc->setText(t.Inscricao);
    DbQuantidade->setText(t.Quantidade);
    // The volumes' count is typed only where the network option lets it be; else it stays the one
    // computed from the items, on silver.
    const bool quantidadeEditavel = ConfigAtiva(QStringLiteral("nfqtdetransporte"));
    DbQuantidade->setReadOnly(!quantidadeEditavel);
    DbQuantidade->setStyleSheet(quantidadeEditavel ? QString() : QStringLiteral("background-color: silver;"));
    DbEspecie->setText(t.Especie);
    TransMarca->setText(t.Marca);
    TransNumero->setText(t.Numero);
    TransPesoBruto->setText(t.PesoBruto);
    TransPesoLiquido->setText(t.PesoLiquido);
}

namespace {

// The carrier page as shown, over the machine's stored row: the freight payer chosen with it.
TransporteNFCe transporteDaTela(const TNotaFiscalEletronica& f)
{
    TransporteNFCe t = LerTransporteNFCe();
    t.Nome = f.DbgTransportadora->currentText();
    t.Placa = f.Placa->text();
    t.UfPlaca = f.UF1->text();
    t.Cnpj = f.TransCGC->text();
    t.Endereco = f.TransEnd->text();
    t.Municipio = f.TransMun->text();
    t.Uf = f.UF2->text();
    t.Inscricao = f.TransInsc->text();
    t.Quantidade = f.DbQuantidade->text();
    t.Especie = f.DbEspecie->text();
    t.Marca = f.TransMarca->text();
    t.Numero = f.TransNumero->text();
    t.PesoBruto = f.TransPesoBruto->text();
    t.PesoLiquido = f.TransPesoLiquido->text();
    // The freight payer chosen in "FRETE POR CONTA", by the code the note's `modFrete` carries.
    static const char* codigos[4] = {"0", "1", "2", "9"};
    for (int i = 0; i < 4; ++i)
        if (f.rdTipoFrete[i]->isChecked())
            t.Frete = QString::fromLatin1(codigos[i]);
    return t;
}

} // namespace

void TNotaFiscalEletronica::DbgTransportadoraCloseUp()
{
    // The carrier found goes to the row with what the page already holds (volumes typed and not
    // saved yet).
    if (EscolherTransportadoraNFCe(DbgTransportadora->currentText(), transporteDaTela(*this)))
        CarregarTransporte();
}

void TNotaFiscalEletronica::BtLimparDadosClick()
{
    // The weights as the page shows them stay, typed or saved.
    LimparTransportadoraNFCe(DbQuantidade->text(),
                             PesosTransporteNFCe{TransPesoBruto->text(), TransPesoLiquido->text()});
    CarregarTransporte();
}

void TNotaFiscalEletronica::CaminhaoClick()
{
    AbrirJanela("TTabelasAdmin.EditarTransportadora", "Tabela de Transportadora");
    CarregarTransporte();
}

void TNotaFiscalEletronica::SalvarTransporteClick()
{
    GravarTransporteNFCe(transporteDaTela(*this));
    CarregarTransporte();
}

// --- Purpose and "Cálculo do Imposto" -----------------------------------------------------------

QWidget* TNotaFiscalEletronica::montarCalculoImposto()
{
    TbCalculoImposto = new QWidget(PgDados1);
    TbCalculoImposto->setObjectName(QStringLiteral("TbCalculoImposto"));
    auto* f = new QFormLayout(TbCalculoImposto);
    edtBaseCalcIcms = CampoPaginaNFe(TbCalculoImposto, f, "edtBaseCalcIcms", "Base de cálculo do ICMS");
    edtValoricms = CampoPaginaNFe(TbCalculoImposto, f, "edtValoricms", "Valor do ICMS");
    EdtBaseCalcIcmsSt = CampoPaginaNFe(TbCalculoImposto, f, "EdtBaseCalcIcmsSt", "Base de cálculo do ICMS ST");
    edtValoricmsSt = CampoPaginaNFe(TbCalculoImposto, f, "edtValoricmsSt", "Valor do ICMS ST");
    EdtValorIPI = CampoPaginaNFe(TbCalculoImposto, f, "EdtValorIPI", "Valor do IPI");
    EdtTotalNota = CampoPaginaNFe(TbCalculoImposto, f, "EdtTotalNota", "Valor total dos produtos");
    EdtFreteValorComplementar = CampoPaginaNFe(TbCalculoImposto, f, "EdtFreteValorComplementar", "Valor do Frete");
    EdtFreteValorComplementar->setText(QStringLiteral("0"));
    connect(EdtFreteValorComplementar, &QLineEdit::editingFinished, this, [this] {
        EdtFreteValorComplementar->setText(TextoFreteNFe(EdtFreteValorComplementar->text()));
    });
    auto* b = new QHBoxLayout;
    ImComplementar = BotaoPaginaNFe(TbCalculoImposto, b, "ImComplementar", "Gerar nota complementar",
                                    "Gerar nota complementar");
    f->addRow(b);
    connect(ImComplementar, &QPushButton::clicked, this, [this] { ImComplementarClick(); });
    return TbCalculoImposto;
}

void TNotaFiscalEletronica::preencherImpostos()
{
    const DocumentoNFCe& d = emissao_->Documento;
    const FigurasImpostoNFe f = LerFigurasImpostoNFe(d.Tabela, d.Empresa, d.Numero);
    edtBaseCalcIcms->setText(f.BaseIcms);
    edtValoricms->setText(f.ValorIcms);
    EdtBaseCalcIcmsSt->setText(f.BaseIcmsSt);
    edtValoricmsSt->setText(f.ValorIcmsSt);
    EdtValorIPI->setText(f.ValorIpi);
    EdtTotalNota->setText(f.TotalNota);
}

void TNotaFiscalEletronica::RdgTpEmissaoClick()
{
    const int calculo = PgDados1->indexOf(TbCalculoImposto);
    const int carta = PgDados1->indexOf(findChild<QWidget*>(QStringLiteral("TbCartaDeCorrecao")));
    const bool complementar = RdNotaComplementar->isChecked();
    for (QLineEdit* e : {edtBaseCalcIcms, edtValoricms, EdtBaseCalcIcmsSt, edtValoricmsSt, EdtValorIPI, EdtTotalNota})
        e->setEnabled(complementar);
    btnCriarEnviar->setVisible(!complementar);
    PgDados1->setTabVisible(calculo, complementar);
    if (complementar) {
        EdtFreteValorComplementar->setText(EdtFreteValor->text());
        PgDados1->setTabVisible(carta, false);
        if (auto* abas = findChild<QTabWidget*>(QStringLiteral("Page")))
            abas->setCurrentWidget(PgDados1->parentWidget());
        PgDados1->setCurrentIndex(calculo);
    } else if (RdNotaNormal->isChecked() || RdDevolucao->isChecked()) {
        PgDados1->setTabVisible(carta, false);
    } else if (RdNotaCartaDeCorrecao->isChecked()) {
        // The letter's page comes forward over the list, where the button that chooses it sits.
        PgDados1->setTabVisible(carta, true);
        if (auto* abas = findChild<QTabWidget*>(QStringLiteral("Page")))
            abas->setCurrentWidget(PgDados1->parentWidget());
        PgDados1->setCurrentIndex(carta);
    }
}

void TNotaFiscalEletronica::ImComplementarClick()
{
    if (RdNotaComplementar->isChecked()) {
        PnTipo->setText(QStringLiteral("Ajuste/Complementar"));
        DanfEnviarComplementar->setEnabled(true);
        if (auto* abas = findChild<QTabWidget*>(QStringLiteral("Page")))
            abas->setCurrentIndex(0);
        DbgNFE->setFocus();
        return;
    }
    MostrarMensagem(NomeUsuario + ", o modo de emissão está definido para normal, verifique na aba de configuração o "
                                  "tipo de envio desejado ",
                    "Atenção", "OK", {.cor = Vermelho});
    // The purpose of issue sits above the data pages.
    if (auto* abas = findChild<QTabWidget*>(QStringLiteral("Page")))
        abas->setCurrentWidget(PgDados1->parentWidget());
}

QWidget* TNotaFiscalEletronica::montarImportacao()
{
    TbImportacao = new QWidget(this);
    TbImportacao->setObjectName(QStringLiteral("TbImportacao"));
    auto* v = new QVBoxLayout(TbImportacao);
    auto* f = new QFormLayout;
    const std::pair<QLineEdit**, std::pair<const char*, const char*>> campos[] = {
        {&EdtDeclaNumerodi, {"EdtDeclaNumerodi", "Número da DI"}},
        {&EdtDeclaDatadi, {"EdtDeclaDatadi", "Data da DI"}},
        {&EdtDeclaLocal, {"EdtDeclaLocal", "Local do desembaraço"}},
        {&EdtDeclaUF, {"EdtDeclaUF", "UF do desembaraço"}},
        {&EdtDeclaDataDesem, {"EdtDeclaDataDesem", "Data do desembaraço"}},
        {&EdtDeclaCodExportador, {"EdtDeclaCodExportador", "Código do exportador"}},
        {&EdtCodigoFabricante, {"EdtCodigoFabricante", "Código do fabricante"}},
        {&EdtDrawback, {"EdtDrawback", "Drawback"}},
    };
    for (const auto& [campo, nomes] : campos) {
        *campo = new QLineEdit(TbImportacao);
        (*campo)->setObjectName(QString::fromLatin1(nomes.first));
        f->addRow(QString::fromUtf8(nomes.second), *campo);
    }
    v->addLayout(f);
    DbGridImport = new QTableWidget(0, 3, TbImportacao);
    DbGridImport->setObjectName(QStringLiteral("DbGridImport"));
    DbGridImport->setHorizontalHeaderLabels({"Cod.Fab.", "Descrição", "Vl.Desc."});
    DbGridImport->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGridImport->setColumnWidth(0, 150);
    DbGridImport->setColumnWidth(1, 350);
    DbGridImport->setColumnWidth(2, 90);
    v->addWidget(DbGridImport);
    return TbImportacao;
}

void TNotaFiscalEletronica::preencherImportacao()
{
    const DocumentoNFCe& d = emissao_->Documento;
    PgDados1->setTabVisible(PgDados1->indexOf(TbImportacao), MovimentoComImportacaoNFe(d.Numero));
    DbGridImport->setRowCount(0);
    for (const ItemDeclaracaoImportacaoNFe& item : ItensDeclaracaoImportacaoNFe(d)) {
        const int linha = DbGridImport->rowCount();
        DbGridImport->insertRow(linha);
        DbGridImport->setItem(linha, 0, new QTableWidgetItem(item.CodigoFornecedor));
        DbGridImport->setItem(linha, 1, new QTableWidgetItem(item.Descricao));
        DbGridImport->setItem(linha, 2, new QTableWidgetItem(item.Desconto));
    }
}

void TNotaFiscalEletronica::TransferirEscolhas()
{
    static const char* modalidades[4] = {"0", "1", "2", "9"};
    for (int i = 0; i < 4; ++i)
        if (rdTipoFrete[i]->isChecked())
            emissao_->ModalidadeFrete = QString::fromLatin1(modalidades[i]);
    FigurasImpostoNFe f;
    f.BaseIcms = edtBaseCalcIcms->text();
    f.ValorIcms = edtValoricms->text();
    f.BaseIcmsSt = EdtBaseCalcIcmsSt->text();
    f.ValorIcmsSt = edtValoricmsSt->text();
    f.ValorIpi = EdtValorIPI->text();
    f.TotalNota = EdtTotalNota->text();
    f.Frete = EdtFreteValorComplementar->text();
    emissao_->Complemento = ComplementoDasFigurasNFe(f);
    emissao_->ConsumidorFinal = CkConsumidorFinal->isChecked();
    emissao_->Presenca = CbIndPress->currentText();
    // The freight typed for a movement whose items carry none is the note's, shared over its items;
    // the items' own freight (the field read-only) stays as loaded.
    if (!EdtFreteValor->isReadOnly())
        emissao_->Documento.FreteValor = TextoFreteNFe(EdtFreteValor->text());
    // The import declaration of a purchase abroad, as typed on "Importação".
    FormularioMontagemNFCe& m = emissao_->Montagem;
    m.DeclaracaoNumero = EdtDeclaNumerodi->text().trimmed();
    m.DeclaracaoData = EdtDeclaDatadi->text().trimmed();
    m.DeclaracaoLocal = EdtDeclaLocal->text().trimmed();
    m.DeclaracaoUF = EdtDeclaUF->text().trimmed();
    m.DeclaracaoDataDesembaraco = EdtDeclaDataDesem->text().trimmed();
    m.DeclaracaoExportador = EdtDeclaCodExportador->text().trimmed();
    m.CodigoFabricante = EdtCodigoFabricante->text().trimmed();
    emissao_->Drawback = EdtDrawback->text().trimmed();
    // The additional information as the page holds it, completed or not.
    emissao_->Fechamento.Observacao = MemoObservacao->toPlainText();
    // An export leaves the country by the state and place typed for it.
    emissao_->Montagem.ExportarUF = ExportarEdtUFSaida->text().trimmed();
    emissao_->Montagem.ExportarLocalEmbarque = ExportarEdtLocalSaida->text().trimmed();
}
