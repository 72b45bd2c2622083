#include "printing/ui/preview_window_parts.h"

#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/report/report_preview.h"
#include "printing/ui/printer_choice.h"
#include "printing/ui/report_dispatch.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

namespace visualizador {

namespace {

class TeclasCaixaZoom : public QObject
{
public:
    TeclasCaixaZoom(QLineEdit* caixa, QPushButton* mais, QPushButton* menos, bool soSinais)
        : QObject(caixa), caixa_(caixa), mais_(mais), menos_(menos), soSinais_(soSinais),
          paleta_(caixa->palette())
    {}

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn) {
            QPalette amarela = paleta_;
            amarela.setColor(QPalette::Base, QColor(255, 255, 128));
            caixa_->setPalette(amarela);
        } else if (evento->type() == QEvent::FocusOut) {
            caixa_->setPalette(paleta_);
        }
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->text() == "+") {
            mais_->click();
            return true;
        }
        if (tecla->text() == "-") {
            menos_->click();
            return true;
        }
        switch (tecla->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Escape:
            QCoreApplication::sendEvent(caixa_->window(), evento);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!soSinais_)
                return false; // Enter applies the factor typed
            QCoreApplication::sendEvent(caixa_->window(), evento);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            if (!soSinais_)
                return false; // the cursor moves in a box the user types a factor into
            QCoreApplication::sendEvent(caixa_->window(), evento);
            return true;
        default:
            return soSinais_ && !tecla->text().isEmpty();
        }
    }

private:
    QLineEdit* caixa_;
    QPushButton *mais_, *menos_;
    bool soSinais_;
    QPalette paleta_;
};

class Realce : public QObject
{
public:
    explicit Realce(QWidget* campo) : QObject(campo), campo_(campo), paleta_(campo->palette()) {}

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn) {
            QPalette amarela = paleta_;
            amarela.setColor(QPalette::Base, QColor(255, 255, 128));
            campo_->setPalette(amarela);
        } else if (evento->type() == QEvent::FocusOut) {
            campo_->setPalette(paleta_);
        }
        return false;
    }

private:
    QWidget* campo_;
    QPalette paleta_;
};

} // namespace

void RealcarAoEntrar(QWidget* campo)
{
    campo->installEventFilter(new Realce(campo));
}

void LigarCaixaZoom(QLineEdit* caixa, QPushButton* mais, QPushButton* menos, bool soSinais)
{
    caixa->installEventFilter(new TeclasCaixaZoom(caixa, mais, menos, soSinais));
}

QPushButton* BotaoBarra(QWidget* pai, QHBoxLayout* barra, const QString& nome, const QString& texto,
                        const QString& dica)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    barra->addWidget(b);
    return b;
}

PainelImpressora CriarPainelImpressora(QWidget* janela, const TextosPainelImpressora& textos)
{
    PainelImpressora p{};
    p.quadro = new QFrame(janela);
    p.quadro->setObjectName("EscolherImpressora");
    p.quadro->setFrameShape(QFrame::Panel);
    p.quadro->setAutoFillBackground(true);
    auto* g = new QGridLayout(p.quadro);
    int linha = 0;
    if (!textos.titulo.isEmpty())
        g->addWidget(new QLabel(textos.titulo, p.quadro), linha++, 0, 1, 2);
    auto* impressora = new QGroupBox(textos.impressora, p.quadro);
    impressora->setObjectName("GrupoImpressora");
    auto* gi = new QGridLayout(impressora);
    gi->addWidget(new QLabel(textos.nome, impressora), 0, 0);
    p.nome = new QComboBox(impressora);
    p.nome->setObjectName("NomeImpressora");
    gi->addWidget(p.nome, 0, 1);
    g->addWidget(impressora, linha++, 0, 1, 2);
    auto* grupoFaixa = new QGroupBox(textos.faixa, p.quadro);
    grupoFaixa->setObjectName("GrupoFaixa");
    auto* gf = new QGridLayout(grupoFaixa);
    p.todas = new QRadioButton("Todas", grupoFaixa);
    p.faixa = new QRadioButton("Página", grupoFaixa);
    p.inicio = new QLineEdit("1", grupoFaixa);
    p.inicio->setObjectName("PaginaInicio");
    p.fim = new QLineEdit("1", grupoFaixa);
    p.fim->setObjectName("PaginaFim");
    gf->addWidget(p.todas, 0, 0, 1, 4);
    gf->addWidget(p.faixa, 1, 0);
    gf->addWidget(p.inicio, 1, 1);
    gf->addWidget(new QLabel("a", grupoFaixa), 1, 2);
    gf->addWidget(p.fim, 1, 3);
    g->addWidget(grupoFaixa, linha++, 0, 1, 2);
    p.siga = new QPushButton(textos.siga, p.quadro);
    p.cancela = new QPushButton("Cancela ( Esc )", p.quadro);
    g->addWidget(p.siga, linha, 0);
    g->addWidget(p.cancela, linha, 1);
    p.quadro->hide();
    QRadioButton* faixa = p.faixa;
    for (QLineEdit* e : {p.inicio, p.fim})
        QObject::connect(e, &QLineEdit::textEdited, faixa, [faixa] { faixa->setChecked(true); });
    return p;
}

void EncherImpressoras(QComboBox* nome)
{
    IndiceImpressora = IndiceImpressoraAnterior;
    nome->clear();
    nome->addItems(ListaImpressoras());
    nome->setCurrentIndex(int(TextoParaInteiro(IndiceImpressora)));
}

void PrepararFaixa(int paginas, QRadioButton* todas, QRadioButton* faixa, QLineEdit* inicio, QLineEdit* fim)
{
    todas->setChecked(true);
    todas->setText(despacho::TextoTodas(paginas));
    inicio->setText("1");
    fim->setText(paginas < 2 ? QString("1") : QString::number(paginas));
    const bool varias = paginas >= 2;
    for (QWidget* w : std::initializer_list<QWidget*>{faixa, inicio, fim})
        w->setEnabled(varias);
    // A range that cannot be edited is painted silver, an editable one white again.
    for (QLineEdit* e : {inicio, fim}) {
        QPalette cores = e->palette();
        cores.setColor(QPalette::Base,
                       varias ? QApplication::palette(e).color(QPalette::Base) : CorSaidaLeitura);
        e->setPalette(cores);
    }
}

void MostrarPainel(QWidget* janela, QFrame* painel, QWidget* foco)
{
    painel->adjustSize();
    painel->move((janela->width() - painel->width()) / 2, (janela->height() - painel->height()) / 2);
    painel->show();
    painel->raise();
    foco->setFocus();
}

bool RolarComTecla(report::ReportPreview* paginas, int tecla)
{
    switch (tecla) {
    case Qt::Key_Down:
        paginas->scrollVertically(10);
        return true;
    case Qt::Key_Up:
        paginas->scrollVertically(-10);
        return true;
    case Qt::Key_End:
        paginas->scrollToBottom();
        return true;
    case Qt::Key_Home:
        paginas->scrollToTop();
        return true;
    case Qt::Key_Right:
        paginas->scrollHorizontally(10);
        return true;
    case Qt::Key_Left:
        paginas->scrollHorizontally(-10);
        return true;
    default:
        return false;
    }
}

bool NomeArquivoDefinido(QLineEdit* nome)
{
    if (!nome->text().trimmed().isEmpty())
        return true;
    OpcoesMensagem opcoes;
    opcoes.cor = QColor(255, 255, 0);
    MostrarMensagem(NomeUsuario + ", Define o Nome do Arquivos que será Gravado !!!", "Atenção", "OK",
                    opcoes);
    nome->setFocus();
    return false;
}

void AvisarGravacaoFalhou(const QString& arquivo)
{
    OpcoesMensagem opcoes;
    opcoes.cor = Vermelho;
    MostrarMensagem(NomeUsuario + ", não foi possível gravar o arquivo [" + arquivo + "] !!!", "Atenção",
                    "ERRO", opcoes);
}

} // namespace visualizador
