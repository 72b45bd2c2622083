// The customer window's pictures: the photo (beside the list), the signature (credit analysis
// page) and the current animal's photo (page "Animal").

#include "registries/cliente_fotos.h"
#include "registries/ui/cadastro_cliente.h"
#include "registries/ui/pagina_animal.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/dialog_service.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/glyphs.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

QWidget* TCadastroCliente::painelFoto(QWidget* pai, QLabel*& caixa, const QString& nome, const QString& dica)
{
    auto* painel = new QWidget(pai);
    auto* l = new QVBoxLayout(painel);
    caixa = new QLabel(painel);
    caixa->setObjectName(nome);
    caixa->setToolTip(dica);
    caixa->setFixedSize(160, 160);
    caixa->setScaledContents(true);
    caixa->setFrameShape(QFrame::Box);
    l->addWidget(caixa);
    auto* botoes = new QHBoxLayout;
    l->addLayout(botoes);
    const char* legendas[] = {"Capturar Foto de Câmera", "Pegar Foto de Arquivo", "Apagar Foto"};
    // The camera and the eraser are the program's own glyphs; the file button shows a folder.
    const QIcon icones[] = {QIcon(QPixmap::fromImage(DesenharGlifo("camera"))),
                            painel->style()->standardIcon(QStyle::SP_DirOpenIcon),
                            QIcon(QPixmap::fromImage(DesenharGlifo("del")))};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(icones[i], QString(legendas[i]).section(' ', 0, 0), painel);
        b->setObjectName(nome + QString::number(i));
        b->setToolTip(legendas[i]);
        b->setFocusPolicy(Qt::NoFocus);
        botoes->addWidget(b);
        // Each panel's buttons act on their own picture.
        QLabel* alvo = caixa;
        connect(b, &QPushButton::clicked, this, [this, alvo, i] {
            if (i == 0)
                AdicionarImagemClick(alvo);
            else if (i == 1)
                CapturarFotoClick(alvo);
            else
                LimparImagemClick(alvo);
        });
    }
    return painel;
}

void TCadastroCliente::montarFotos()
{
    // The photo stands beside the list grid.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    auto* lado = new QWidget(this);
    auto* hl = new QHBoxLayout(lado);
    hl->setContentsMargins(0, 0, 0, 0);
    const int indice = layout->indexOf(DbgPrincipal);
    layout->removeWidget(DbgPrincipal);
    hl->addWidget(DbgPrincipal, 1);
    hl->addWidget(painelFoto(lado, ImLogo, "ImLogo", "Fotografia"));
    layout->insertWidget(indice, lado, 3);
    QWidget* analise = pagina("PgAnalise");
    static_cast<QFormLayout*>(analise->layout())
        ->addRow("Assinatura", painelFoto(analise, ImAssinatura, "ImAssinatura", "Assinatura"));
    mostrarFotos();
}

void TCadastroCliente::mostrarFotos()
{
    if (!ImLogo)
        return;
    Dataset& f = *cliFoto_;
    f.close();
    const bool temLinha = principal().active() && !principal().isEmpty();
    if (temLinha)
        AbrirSql(f, &QvDbGlobal().Rede,
                 "select recno,id_cliente,foto,assinatura from cliente where recno=" +
                     ColocarAspas(principal().fieldByName("recno").asString()));
    for (auto [caixa, coluna] : {std::pair{ImLogo, "foto"}, std::pair{ImAssinatura, "assinatura"}}) {
        QPixmap imagem;
        if (f.active() && !f.isEmpty() && !f.fieldByName(coluna).isNull())
            imagem.loadFromData(f.fieldByName(coluna).asBytes());
        caixa->setPixmap(imagem);
    }
}

void TCadastroCliente::gravarFoto(QLabel* caixa, const QByteArray& jpeg)
{
    Dataset& f = *cliFoto_;
    if (jpeg.isEmpty() || !f.active() || f.isEmpty())
        return;
    // The picture is stored at once, without the customer's checks, as the picture of this row.
    try {
        f.edit();
        f.fieldByName(caixa == ImLogo ? "foto" : "assinatura").setAsBytes(jpeg);
        f.post();
    } catch (const SqlError& e) {
        f.cancel();
        MostrarMensagem(NomeUsuario + ", não foi possível gravar a imagem !!! " + e.message(), "ERRO", "OK",
                        {.cor = Vermelho});
        return;
    }
    // The list's copy of the row is read again, so a later save compares with what is stored.
    principal().refresh();
    mostrarFotos();
}

bool TCadastroCliente::fotoDoAnimal(const QLabel* caixa) const
{
    return PgAnimal && caixa == PgAnimal->ImAnimal;
}

bool TCadastroCliente::editarAnimalDaFoto(bool acrescentar)
{
    Dataset& pet = PgAnimal->PetAnimal;
    if (!pet.active() || !principal().active() || principal().isEmpty())
        return false;
    if (pet.state() == Dataset::State::Edit || pet.state() == Dataset::State::Insert)
        return true;
    // A customer without animals gets one for the picture; otherwise the current one takes it.
    if (pet.isEmpty()) {
        if (!acrescentar)
            return false;
        DbgEnter(PgAnimal->DbgPetAnimal);
        pet.append();
        mostrarStatus("Inclusão");
        return true;
    }
    pet.edit();
    return true;
}

void TCadastroCliente::gravarFotoAnimal(const QByteArray& jpeg)
{
    if (!editarAnimalDaFoto(true))
        return;
    Dataset& pet = PgAnimal->PetAnimal;
    if (jpeg.isEmpty())
        pet.fieldByName("foto").clear();
    else
        pet.fieldByName("foto").setAsBytes(jpeg);
    // The animal's own save: its checks, its writing and its log; it ends the handler.
    DbgEnter(PgAnimal->DbgPetAnimal);
    pet.post();
}

void TCadastroCliente::AdicionarImagemClick(QLabel* caixa)
{
    const QImage imagem = QApplication::clipboard()->image();
    if (imagem.isNull()) {
        MostrarMensagem(NomeUsuario + ", não existe imagem na área de transferência !!!", "Atenção", "OK",
                        {.cor = Vermelho});
        return;
    }
    if (fotoDoAnimal(caixa)) {
        gravarFotoAnimal(JpegDeImagem(imagem));
        return;
    }
    if (principal().state() == Dataset::State::Edit || principal().state() == Dataset::State::Insert) {
        GravarClick();
        return;
    }
    gravarFoto(caixa, JpegDeImagem(imagem));
}

void TCadastroCliente::CapturarFotoClick(QLabel* caixa)
{
    const bool animal = fotoDoAnimal(caixa);
    // The animal's row is ready before the choice, and stays so when the dialog is cancelled.
    if (animal && !editarAnimalDaFoto(true))
        return;
    if (!animal)
        showMinimized();
    const QString arquivo =
        ChooseOpenFile(this, {}, UnidadeSistema + PastaSistema + "/bmp",
                       "JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmap (*.Bmp *.bmp)");
    if (!animal)
        showMaximized();
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo))
        return;
    CapturarFotoArquivo(caixa, arquivo);
}

void TCadastroCliente::CapturarFotoArquivo(QLabel* caixa, const QString& arquivo)
{
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo))
        return;
    const bool animal = fotoDoAnimal(caixa);
    // A pending change of the customer is saved first, and that save ends the action.
    if (!animal &&
        (principal().state() == Dataset::State::Edit || principal().state() == Dataset::State::Insert)) {
        GravarClick();
        return;
    }
    QString erro;
    const QByteArray jpeg = FotoDeArquivo(arquivo, &erro);
    if (jpeg.isEmpty()) {
        MostrarMensagem(NomeUsuario + ", " + erro + " !!!", "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    if (animal)
        gravarFotoAnimal(jpeg);
    else
        gravarFoto(caixa, jpeg);
}

void TCadastroCliente::LimparImagemClick(QLabel* caixa)
{
    if (fotoDoAnimal(caixa)) {
        // Nothing to clear on a customer without animals.
        if (editarAnimalDaFoto(false))
            gravarFotoAnimal({});
        return;
    }
    // Clearing goes through the customer's save: its checks, its writing and its log.
    if (!editarCliente())
        return;
    principal().fieldByName(caixa == ImLogo ? "foto" : "assinatura").clear();
    GravarClick();
}

void TCadastroCliente::mostrarFotoAnimal()
{
    if (!PgAnimal || !PgAnimal->ImAnimal)
        return;
    Dataset& pet = PgAnimal->PetAnimal;
    QPixmap imagem;
    if (pet.active() && !pet.isEmpty() && !pet.fieldByName("foto").isNull())
        imagem.loadFromData(pet.fieldByName("foto").asBytes());
    PgAnimal->ImAnimal->setPixmap(imagem);
}
