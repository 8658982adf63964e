from splash_screen import splash


def picture():
    return splash(density=1)
