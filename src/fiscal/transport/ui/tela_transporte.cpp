/*
 * Builds a transport document's screen from a description: the constructor makes an empty register
 * grid, the toolbar and then the cancellation panel are added, and AbrirRegistro fills the grid
 * from a query. The toolbar has to come first, because the panel looks up its button by name.
 * Toolbar actions and the cancellation run through tratar, which turns a std::exception into a log
 * line and a message. The description is held by reference, here and in the cell delegate, so it
 * must outlive the screen. RegistrarTelaTransporte keeps one open window per registered name.
 */
#include "fiscal/transport/ui/tela_transporte.h"

#include "core/db/activity_log.h"
#include "core/db/linhas_sql.h"
#include "core/db/qv_db.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "fiscal/transport/issuing/registro_transporte.h"
#include "platform/ui/dialog_service.h"
#include "widgets/editores_grade.h"

#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <typeinfo>

namespace {

// The register's cells painted as the editing grids paint theirs, each column typed in its own
// mask and size.
class CoresRegistroTransporte : public CoresEditoresGrade
{
public:
    CoresRegistroTransporte(QObject* parent, const DescricaoTelaTransporte& descricao)
        : CoresEditoresGrade(parent, Qt::white), descricao_(descricao)
    {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = CoresEditoresGrade::createEditor(parent, option, index);
        // A column out of range gives an empty name here; the maps then give an empty mask and
        // size 0, and the editor stays unlimited. In Qt an input mask fixes the length by itself,
        // so the size matters for columns without one.
        const QString coluna = descricao_.colunas.value(index.column());
        if (auto* e = qobject_cast<QLineEdit*>(editor)) {
            if (const QString mascara = descricao_.mascaras.value(coluna); !mascara.isEmpty())
                e->setInputMask(mascara);
            // No more than the column holds: the server would cut the rest off unsaid.
            if (const int tamanho = descricao_.tamanhos.value(coluna); tamanho > 0)
                e->setMaxLength(tamanho);
        }
        return editor;
    }

private:
    const DescricaoTelaTransporte& descricao_;
};

} // namespace

TelaTransporte::TelaTransporte(const DescricaoTelaTransporte& descricao, QWidget* parent)
    : QWidget(parent), descricao_(descricao)
{
    setObjectName(descricao.objeto);
    // Closing destroys the widget, which empties the QPointer that RegistrarTelaTransporte keeps
    // and lets the next call create a new screen.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(descricao.titulo);
    // montarBarra and montarCancelamento cast layout() to QVBoxLayout, so the layout must stay of
    // this kind. What they add stacks in the order of the calls.
    new QVBoxLayout(this);
    grade_ = new QTableWidget(this);
    grade_->setObjectName(QStringLiteral("DbgNFE"));
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setEditTriggers(descricao.editaveis.isEmpty()
                                ? QAbstractItemView::NoEditTriggers
                                : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                      QAbstractItemView::AnyKeyPressed);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The register paints every cell itself: white, the columns not typed there silver, the
    // focused cell yellow, the text black; a date is typed into its mask.
    grade_->setItemDelegate(new CoresRegistroTransporte(grade_, descricao_));
}

TelaTransporte::~TelaTransporte() = default;

TelaTransporte::EditorAuxiliarTransporte& TelaTransporte::EditorAuxiliar()
{
    // One hook serves all the screens. It is returned by reference so that the program can assign
    // it, and it is an empty std::function until then.
    static EditorAuxiliarTransporte editor;
    return editor;
}

QToolButton* TelaTransporte::Botao(const QString& nome) const
{
    // Searches the whole tree of child widgets and gives null when no tool button bears the name.
    return findChild<QToolButton*>(nome);
}

void TelaTransporte::montarBarra(const std::vector<BotaoTransporte>& botoes)
{
    auto* barra = new QHBoxLayout;
    static_cast<QVBoxLayout*>(layout())->addLayout(barra);
    for (const BotaoTransporte& b : botoes) {
        auto* t = new QToolButton(this);
        t->setObjectName(QString::fromLatin1(b.nome));
        t->setText(QString::fromUtf8(b.legenda));
        t->setToolTip(QString::fromUtf8(b.dica));
        barra->addWidget(t);
        // The action is copied into the lambda, so the table of buttons may be a temporary.
        if (b.acao)
            connect(t, &QToolButton::clicked, this, [this, a = b.acao] { tratar(a); });
    }
}

QStringList TelaTransporte::EmpresasDaEstacao()
{
    QStringList empresas;
    try {
        for (const auto& l : QvDbGlobal()
                                 .Tmp
                                 .query(QStringLiteral("select Descricao from ") + TabelaEmpresasVisiveis() +
                                        QStringLiteral(" order by Descricao"))
                                 .rows)
            empresas << l[0].value_or(QString());
    } catch (const std::exception&) {
        empresas.clear();
    }
    // This query stands outside the try: a failure of the fallback reaches the caller, while a
    // failure of the work table only leads here.
    if (empresas.isEmpty())
        for (const auto& l :
             LinhasSql(*ConexaoRede(), QStringLiteral("select descricao from empresa order by descricao")))
            empresas << l.value(QStringLiteral("descricao"));
    return empresas;
}

QFrame* TelaTransporte::painel(const QString& nome)
{
    auto* p = new QFrame(this);
    p->setFrameShape(QFrame::Box);
    p->setObjectName(nome);
    // The panel is in no layout yet; the caller adds it, as montarCancelamento does.
    p->hide();
    return p;
}

void TelaTransporte::AbrirRegistro(const QString& sql)
{
    sql_ = sql;
    // The query runs before the grid is touched, so one that throws leaves the old rows on screen.
    const auto linhas = LinhasSql(*ConexaoRede(), sql);
    const QStringList& colunas = descricao_.colunas;
    // Filling the grid is no typing: the screen hears only the user's changes.
    const QSignalBlocker calado(grade_);
    grade_->clear();
    grade_->setColumnCount(int(colunas.size()));
    grade_->setHorizontalHeaderLabels(descricao_.titulos);
    // A default QColor is invalid, which is how a description without title colours keeps the
    // grid's own.
    if (descricao_.corTitulo.isValid())
        for (int c = 0; c < grade_->columnCount(); ++c)
            if (QTableWidgetItem* titulo = grade_->horizontalHeaderItem(c)) {
                titulo->setBackground(descricao_.corTitulo);
                titulo->setForeground(descricao_.corFonteTitulo);
            }
    grade_->setColumnHidden(0, true);
    grade_->setRowCount(int(linhas.size()));
    // The description must list a column spelled exactly "nf": its cell carries the state's icon
    // and value below, and the index is used as found.
    const int nf = int(colunas.indexOf(QStringLiteral("nf")));
    for (int i = 0; i < int(linhas.size()); ++i) {
        for (int c = 0; c < int(colunas.size()); ++c) {
            auto* item = new QTableWidgetItem(textoRegistro(colunas[c], linhas[size_t(i)].value(colunas[c])));
            // The edit triggers hold for the whole grid, so a column that is not typed has to lose
            // the flag cell by cell.
            if (!descricao_.editaveis.contains(colunas[c]))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grade_->setItem(i, c, item);
        }
        // The state's picture beside the number.
        const auto [cor, estado] = estadoRegistro(linhas[size_t(i)].value(QStringLiteral("autorizacao")));
        QPixmap p(16, 16);
        p.fill(cor);
        grade_->item(i, nf)->setIcon(QIcon(p));
        // The state is kept on the "nf" cell under Qt::UserRole, so it can be read back from the
        // grid without a new query.
        grade_->item(i, nf)->setData(Qt::UserRole, estado);
    }
    // The grid's signals are still blocked here, so a screen listening for a selection change is
    // not told of this one.
    if (!linhas.empty())
        grade_->selectRow(0);
}

QString TelaTransporte::RecnoAtual() const
{
    const int l = grade_->currentRow();
    // With no current row currentRow() is -1 and the answer is empty. The text went through
    // textoRegistro when the grid was filled, so an override must leave column 0 unchanged.
    return l < 0 || !grade_->item(l, 0) ? QString() : grade_->item(l, 0)->text();
}

void TelaTransporte::montarCancelamento(const std::function<void()>& executar,
                                        const std::function<void()>& sair)
{
    pnCancelamento_ = painel(QStringLiteral("PnCancelamento"));
    auto* c = new QVBoxLayout(pnCancelamento_);
    c->addWidget(new QLabel(QStringLiteral("  Motivo do Cancelamento"), pnCancelamento_));
    motivo_ = new QPlainTextEdit(pnCancelamento_);
    motivo_->setObjectName(QStringLiteral("EdMotivoCancelamento"));
    contador_ = new QLabel(RegistroTransporte::TextoCancelamentoContador(0), pnCancelamento_);
    contador_->setObjectName(QStringLiteral("LbCaracteresCancelar"));
    auto* siga = new QPushButton(QStringLiteral("Executar"), pnCancelamento_);
    siga->setObjectName(QStringLiteral("CancelamentoSiga"));
    c->addWidget(motivo_);
    c->addWidget(contador_);
    c->addWidget(siga);
    if (sair) {
        auto* saida = new QPushButton(QStringLiteral("Saída"), pnCancelamento_);
        saida->setObjectName(QStringLiteral("CancelamentoSaida"));
        c->addWidget(saida);
        connect(saida, &QPushButton::clicked, this, sair);
    }
    // Counts UTF-16 units of the untrimmed text, line breaks and spaces included: "erro" and a
    // line break count as 5.
    connect(motivo_, &QPlainTextEdit::textChanged, this, [this] {
        contador_->setText(RegistroTransporte::TextoCancelamentoContador(int(motivo_->toPlainText().size())));
    });
    // executar is copied into the lambda, since the reference ends when this method returns and
    // the click comes later.
    connect(siga, &QPushButton::clicked, this, [this, executar] { tratar(executar); });
    // Needs montarBarra to have made "btnCancNF" already; otherwise Botao gives null and there is
    // nothing to connect.
    connect(Botao(QStringLiteral("btnCancNF")), &QToolButton::clicked, this, [this] {
        if (grade_->rowCount() == 0) {
            MostrarMensagem(NomeUsuario +
                                QStringLiteral(", não existem registros em tela para serem cancelados !!!"),
                            QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Amarelo});
            grade_->setFocus();
            return;
        }
        pnCancelamento_->show();
        motivo_->setFocus();
    });
    static_cast<QVBoxLayout*>(layout())->addWidget(pnCancelamento_);
}

void TelaTransporte::exportarRegistro(const std::function<QString(const QString& pasta)>& exportar)
{
    // Any answer but "SIM" stops here, before a folder is asked for.
    if (MostrarMensagem(QStringLiteral("Será exportado os XML filtrados em tela, deseja continuar?"),
                        QStringLiteral("Responda"), QStringLiteral("?"),
                        {.cor = Amarelo}) != QLatin1String("SIM"))
        return;
    FileRequest pedido;
    pedido.kind = FileRequest::Kind::Folder;
    pedido.title = QStringLiteral("Selecione a pasta gerar a exportação");
    const QStringList escolha = DialogService::current().chooseFiles(pedido);
    const QString pasta = escolha.isEmpty() ? QString() : escolha.front().trimmed();
    if (pasta.isEmpty())
        return;
    // An exception from the export leaves at this point, so the success message and the opened
    // folder come only after a finished one.
    const QString zip = exportar(pasta);
    MostrarMensagem(NomeUsuario + QStringLiteral(", fim da exportação, arquivo gerado e compactado [") + zip +
                        QStringLiteral("]!"),
                    QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Verde, .tempo = 5});
    QDesktopServices::openUrl(QUrl::fromLocalFile(pasta));
}

bool TelaTransporte::ImprimirEvento()
{
    return MostrarMensagem(QStringLiteral("Deseja imprimir este evento?"), QStringLiteral("Responda"),
                           QStringLiteral("?"), {.cor = Amarelo}) == QLatin1String("SIM");
}

void TelaTransporte::abrirEditor(const QString& editor, const QStringList& chaves)
{
    // Calling an empty std::function would throw std::bad_function_call, so the unset hook is
    // tested first.
    if (!EditorAuxiliar()) {
        FuncaoIndisponivel(editor);
        return;
    }
    EditorAuxiliar()(editor, chaves);
}

void TelaTransporte::tratar(const std::function<void()>& operacao)
{
    // Only std::exception and its descendants are caught; anything else thrown goes on to the
    // caller.
    try {
        operacao();
    } catch (const std::exception& e) {
        const QString texto = QString::fromUtf8(e.what()).trimmed();
        // The log tells the kind of failure too: the exception's class name before its text.
        QString classe = QString::fromLatin1(typeid(e).name());
        int estado = 0;
        // The readable name comes in a malloc buffer that must go back through free. For example
        // "St13runtime_error" becomes "std::runtime_error"; if the conversion fails, the raw name
        // stays in the log.
        if (char* legivel = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &estado)) {
            if (estado == 0)
                classe = QString::fromLatin1(legivel);
            std::free(legivel);
        }
        // The log gets the class and the text, the user only the text.
        GravarLog(descricao_.log, classe + QStringLiteral(" - ") + texto);
        MostrarMensagem(NomeUsuario + QStringLiteral(", aconteceu o seguinte erro: \r\n") + texto,
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Amarelo, .tempo = 15});
    }
}

void RegistrarTelaTransporte(const QString& nome, const std::function<QWidget*()>& criar, bool maximizada)
{
    RegistrarJanela(nome, [nome, criar, maximizada] {
        // The lambda's static is shared by all the registered names, each with its own entry. A
        // QPointer turns null when its widget is destroyed, so a closed screen counts as not open.
        static std::map<QString, QPointer<QWidget>> abertas;
        QPointer<QWidget>& tela = abertas[nome];
        if (tela) {
            // Back from the task bar as it was: a maximised screen stays maximised.
            tela->setWindowState(tela->windowState() & ~Qt::WindowMinimized);
            tela->show();
            tela->raise();
            tela->activateWindow();
            return;
        }
        tela = criar();
        if (maximizada)
            tela->showMaximized();
        else
            tela->show();
    });
}
